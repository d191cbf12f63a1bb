#include "render/scene.h"

#include <d3d9.h>

#include "addon/module_state.h"
#include "render/background.h"
#include "render/cube_texture.h"
#include "render/release_handle.h"
#include "render/skybox.h"

namespace {

void ReleaseTextures(ModuleState& module)
{
    ReleaseHandle(module.environmentTexture);
    ReleaseHandle(module.diffuseTexture);
    ReleaseHandle(module.specularTexture);
}

bool HoldsDeviceResources(const ModuleState& module)
{
    return module.environmentTexture || module.diffuseTexture || module.specularTexture || module.skyboxBuffer ||
           (module.blobby && module.blobby->vertexBuffer);
}

// The frame leaves its textures on stages 0 and 1 and a vertex buffer on
// stream 0, and the device keeps whatever is bound alive: without this the
// run's textures and buffers would outlive Stop until the host binds
// something else.
void UnbindFromDevice(IDirect3DDevice9* device)
{
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    device->SetStreamSource(0, nullptr, 0, 0);
}

}  // namespace

void SetUpScene(ModuleState& module)
{
    IDirect3DDevice9* device = module.device;
    if (!device || !module.blobby)
        return;
    // A second Activate without a Stop between: what the first one made
    // would otherwise leak as the handles are overwritten.
    ReleaseTextures(module);
    ReleaseHandle(module.skyboxBuffer);

    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_NORMALIZENORMALS, FALSE);
    module.blobby->CreateVertexBuffer(device);
    // The only place the filters are set; the frame relies on them.
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(1, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    const SceneParams& scene = module.scene;
    LoadCubeTexture(device, scene.cubeMapPath, module.environmentTexture);
    LoadCubeTexture(device, scene.diffuseMapPath, module.diffuseTexture);
    LoadCubeTexture(device, scene.specularMapPath, module.specularTexture);
    CreateSkyboxBuffer(device, module.skyboxBuffer);
    BuildBackground(module.backgroundVertices, module.width, module.height, scene.bgTopColour,
                    scene.bgBottomColour);
}

void ReleaseScene(ModuleState& module)
{
    if (module.device && HoldsDeviceResources(module))
        UnbindFromDevice(module.device);
    ReleaseTextures(module);
    module.blobby.reset();  // its destructor releases the mesh buffer
    ReleaseHandle(module.skyboxBuffer);
}
