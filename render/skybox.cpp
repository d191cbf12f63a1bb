/*
 * Keeps the cube's geometry in one constant table, copies it into a device buffer at set-up and
 * draws that buffer with fixed-function states. The draw relies on DrawFrame having set the
 * transforms, bound the environment map to stage 0 and put the world matrix in D3DTS_TEXTURE0,
 * which turns the lookups. The eye is 0.8 from the origin and the faces 1, so it stays inside
 * however the world matrix turns the cube.
 */
#include "render/skybox.h"

#include <d3d9.h>

#include <cstring>

const SkyboxVertex kSkyboxVertices[kSkyboxVertexCount] = {
    {{-1, 1, -1}, {0, 0, 1}}, {{1, 1, -1}, {0, 0, 1}},   {{-1, -1, -1}, {0, 0, 1}}, {{1, -1, -1}, {0, 0, 1}},
    {{-1, 1, 1}, {0, 0, -1}}, {{-1, -1, 1}, {0, 0, -1}}, {{1, 1, 1}, {0, 0, -1}},   {{1, -1, 1}, {0, 0, -1}},
    {{-1, 1, 1}, {0, -1, 0}}, {{1, 1, 1}, {0, -1, 0}},   {{-1, 1, -1}, {0, -1, 0}}, {{1, 1, -1}, {0, -1, 0}},
    {{-1, -1, 1}, {0, 1, 0}}, {{-1, -1, -1}, {0, 1, 0}}, {{1, -1, 1}, {0, 1, 0}},   {{1, -1, -1}, {0, 1, 0}},
    {{1, 1, -1}, {-1, 0, 0}}, {{1, 1, 1}, {-1, 0, 0}},   {{1, -1, -1}, {-1, 0, 0}}, {{1, -1, 1}, {-1, 0, 0}},
    {{-1, 1, -1}, {1, 0, 0}}, {{-1, -1, -1}, {1, 0, 0}}, {{-1, 1, 1}, {1, 0, 0}},   {{-1, -1, 1}, {1, 0, 0}},
};

// Overwrites the handle without releasing what it held, so SetUpScene empties it first.
void CreateSkyboxBuffer(IDirect3DDevice9* device, IDirect3DVertexBuffer9*& buffer)
{
    constexpr UINT kBytes = sizeof(kSkyboxVertices);
    static_assert(kBytes == 576, "the skybox buffer holds 24 vertices of 24 bytes");
    device->CreateVertexBuffer(kBytes, 0, kSkyboxFvf, D3DPOOL_DEFAULT, &buffer, nullptr);
    if (!buffer)
        return;
    void* memory = nullptr;
    buffer->Lock(0, kBytes, &memory, 0);
    if (!memory)
        return;
    std::memcpy(memory, kSkyboxVertices, kBytes);
    buffer->Unlock();
}

void DrawSkybox(IDirect3DDevice9* device, IDirect3DVertexBuffer9* buffer)
{
    // Culls clockwise triangles, the reverse of the blob pass, because the faces are seen from
    // inside.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3);
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION | 0);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    device->SetFVF(kSkyboxFvf);
    if (!buffer)
        return;
    device->SetStreamSource(0, buffer, 0, sizeof(SkyboxVertex));
    // The last face starts at vertex 20 and its two triangles use 20 to 23.
    for (UINT face = 0; face < 6; ++face)
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, face * 4, 2);
}
