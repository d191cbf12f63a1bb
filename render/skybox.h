// The skybox: a cube of edge 2 around the eye, textured from the
// environment cube map along camera-space positions.
#pragma once

#include "render/d3d9_forward.h"
#include "render/vertex_formats.h"

constexpr int kSkyboxVertexCount = 24;

// Six faces of four vertices, each face a two-triangle strip whose normal
// points into the cube; from inside, every face runs counter-clockwise.
extern const SkyboxVertex kSkyboxVertices[kSkyboxVertexCount];

// Creates the buffer into buffer (left empty if creation fails) and copies
// kSkyboxVertices into it.
void CreateSkyboxBuffer(IDirect3DDevice9* device, IDirect3DVertexBuffer9*& buffer);

// The skybox's states, then its six strips; an empty buffer skips the draws.
void DrawSkybox(IDirect3DDevice9* device, IDirect3DVertexBuffer9* buffer);
