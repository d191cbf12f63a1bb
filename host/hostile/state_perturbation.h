// A host that draws its own things between calls into the module and leaves
// its state behind: the module must set every state it relies on itself.
#pragma once

#include <d3d9.h>

struct StatePerturbation {
    IDirect3DVertexShader9* vertexShader = nullptr;  // holds a device reference
    unsigned step = 0;
};

// Builds the trivial vertex shader. Returns false when the device refuses it;
// the other changes are still made then.
bool PrepareStatePerturbation(StatePerturbation& perturbation, IDirect3DDevice9* device);

// Changes the cull mode, binds the shader, and alters texture stage states of
// stages 0-2 and sampler filters; every call picks a different variant.
void PerturbDeviceState(StatePerturbation& perturbation, IDirect3DDevice9* device);
void ReleaseStatePerturbation(StatePerturbation& perturbation);
