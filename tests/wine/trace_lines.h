// Expected trace lines of the state calls, written with the Direct3D names:
// Rs(D3DRS_CULLMODE, D3DCULL_CCW) is "SetRenderState 22 3". The trace itself
// stays numeric (docs/trace-format.md).
#pragma once

#include <d3d9.h>

#include <string>

inline std::string Rs(D3DRENDERSTATETYPE state, DWORD value)
{
    return "SetRenderState " + std::to_string(static_cast<DWORD>(state)) + " " + std::to_string(value);
}

inline std::string Tss(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    return "SetTextureStageState " + std::to_string(stage) + " " + std::to_string(static_cast<DWORD>(type)) + " " +
           std::to_string(value);
}

inline std::string Ss(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value)
{
    return "SetSamplerState " + std::to_string(sampler) + " " + std::to_string(static_cast<DWORD>(type)) + " " +
           std::to_string(value);
}
