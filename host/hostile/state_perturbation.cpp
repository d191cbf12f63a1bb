/*
 * Assembles a small vertex shader once, then binds it and alternates between two sets of states to
 * leave a Direct3D 9 device changed. PrepareStatePerturbation comes first, then PerturbDeviceState
 * as often as wanted, and ReleaseStatePerturbation at the end gives up the shader.
 */
#include "host/hostile/state_perturbation.h"

#include <d3dx9.h>

#include <cstring>

namespace {
// Passes the position through untransformed: whatever the module draws with
// it bound ends up in the wrong place.
constexpr const char* kTrivialVertexShader =
    "vs_1_1\n"
    "dcl_position v0\n"
    "mov oPos, v0\n";
}  // namespace

bool PrepareStatePerturbation(StatePerturbation& perturbation, IDirect3DDevice9* device)
{
    ID3DXBuffer* code = nullptr;
    if (FAILED(D3DXAssembleShader(kTrivialVertexShader, static_cast<UINT>(std::strlen(kTrivialVertexShader)), nullptr,
                                  nullptr, 0, &code, nullptr)))
        return false;
    HRESULT hr =
        device->CreateVertexShader(static_cast<const DWORD*>(code->GetBufferPointer()), &perturbation.vertexShader);
    // The buffer only serves the creation above, so it goes whether or not that succeeded.
    code->Release();
    return SUCCEEDED(hr);
}

void PerturbDeviceState(StatePerturbation& perturbation, IDirect3DDevice9* device)
{
    // Step 0 gives no culling and ADDSIGNED, step 1 gives CW and SUBTRACT, step 2 is like step 0
    // again.
    const bool odd = (perturbation.step++ & 1) != 0;
    device->SetRenderState(D3DRS_CULLMODE, odd ? D3DCULL_CW : D3DCULL_NONE);
    // Null after a failed preparation, which selects the fixed-function pipeline.
    device->SetVertexShader(perturbation.vertexShader);
    for (DWORD stage = 0; stage < 3; ++stage) {
        device->SetTextureStageState(stage, D3DTSS_COLOROP, odd ? D3DTOP_SUBTRACT : D3DTOP_ADDSIGNED);
        device->SetTextureStageState(stage, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        device->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        // Shifted by one: stage 0 reads coordinate set 1, stage 2 reads set 3.
        device->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, stage + 1);
        device->SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        device->SetSamplerState(stage, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        device->SetSamplerState(stage, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
        device->SetSamplerState(stage, D3DSAMP_MIPFILTER, odd ? D3DTEXF_LINEAR : D3DTEXF_POINT);
    }
}

void ReleaseStatePerturbation(StatePerturbation& perturbation)
{
    if (perturbation.vertexShader)
        perturbation.vertexShader->Release();
    perturbation.vertexShader = nullptr;
}
