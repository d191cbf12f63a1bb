#include "render/background.h"

#include <d3d9.h>

void BuildBackground(BackgroundVertex (&vertices)[4], int32_t width, int32_t height, uint32_t topColour,
                     uint32_t bottomColour)
{
    const float right = static_cast<float>(width) - 0.5f;
    const float bottom = static_cast<float>(height) - 0.5f;
    const float edge = -0.5f;
    // Strip order (0, 1, 2), (1, 3, 2): both triangles clockwise on screen,
    // so CCW culling keeps them.
    vertices[0] = {right, edge, 0.0f, 1.0f, topColour};
    vertices[1] = {right, bottom, 0.0f, 1.0f, bottomColour};
    vertices[2] = {edge, edge, 0.0f, 1.0f, topColour};
    vertices[3] = {edge, bottom, 0.0f, 1.0f, bottomColour};
}

void DrawBackground(IDirect3DDevice9* device, const BackgroundVertex (&vertices)[4])
{
    // The quad's triangles run clockwise, kept by the CCW culling that the
    // set-up and every blob pass leave; set again because a host may have
    // changed it between calls, which would cull the whole background.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    // Off, so the quad neither hides the mesh drawn after it nor is hidden.
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetFVF(kBackgroundFvf);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, sizeof(BackgroundVertex));
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
}
