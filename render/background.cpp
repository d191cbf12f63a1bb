#include "render/background.h"

#include <d3d9.h>

#include "addon/module_state.h"

void BuildBackground(ModuleState& module, uint32_t topColour, uint32_t bottomColour)
{
    const float right = static_cast<float>(module.width) - 0.5f;
    const float bottom = static_cast<float>(module.height) - 0.5f;
    const float edge = -0.5f;
    // Strip order (0, 1, 2), (1, 3, 2): both triangles clockwise on screen,
    // so CCW culling keeps them.
    module.backgroundVertices[0] = {right, edge, 0.0f, 1.0f, topColour};
    module.backgroundVertices[1] = {right, bottom, 0.0f, 1.0f, bottomColour};
    module.backgroundVertices[2] = {edge, edge, 0.0f, 1.0f, topColour};
    module.backgroundVertices[3] = {edge, bottom, 0.0f, 1.0f, bottomColour};
}

void DrawBackground(ModuleState& module)
{
    IDirect3DDevice9* device = module.device;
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
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, module.backgroundVertices, sizeof(BackgroundVertex));
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
}
