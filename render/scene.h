// The device side of a run: the set-up of Activate, the frame, and the
// releases of Stop.
#pragma once

struct ModuleState;

// Render and sampler states, the mesh buffer, the cube textures, the skybox
// buffer and the gradient vertices, in that order.
void SetUpScene(ModuleState& module);

// One frame: states, animation and mesh, transforms, background, blob pass;
// then time advances by globalSpeed.
void DrawFrame(ModuleState& module);

// Unbinds stages 0 and 1 and stream 0 when the run made device resources,
// then releases the textures, destroys the field object (and with it the
// mesh buffer), then releases the skybox buffer; every handle ends empty.
void ReleaseScene(ModuleState& module);
