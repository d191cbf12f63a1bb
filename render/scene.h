// The device side of a run: the set-up of Activate, the frame, and the
// releases of Stop, on the resources the run holds.
#pragma once

#include <cstdint>

#include "render/d3d9_forward.h"

class Blobby;
struct SceneParams;
struct SceneResources;

// Render and sampler states, the mesh buffer, the cube textures, the skybox
// buffer and the gradient vertices for a drawing area of width by height
// pixels, in that order. Without a device nothing is made.
void SetUpScene(IDirect3DDevice9* device, const SceneParams& scene, int32_t width, int32_t height,
                SceneResources& resources);

// One frame: states, animation and mesh, transforms, background, blob pass;
// then time advances by globalSpeed. Without a device the field still
// animates and time still advances, so time means the same with and without
// one.
void DrawFrame(IDirect3DDevice9* device, const SceneParams& scene, const SceneResources& resources, Blobby& blobby,
               double& time);

// Unbinds stages 0 and 1 and stream 0 when the run made device resources,
// then releases the textures, the mesh buffer and the skybox buffer, in that
// order; every handle ends empty.
void ReleaseScene(IDirect3DDevice9* device, SceneResources& resources);

// The mesh buffer alone, for a Create that replaces the field object whose
// frames drew from it; the handle ends empty.
void ReleaseMeshBuffer(SceneResources& resources);
