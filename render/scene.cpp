#include "render/scene.h"

#include <d3d9.h>

#include "presets/scene_params.h"
#include "render/background.h"
#include "render/cube_texture.h"
#include "render/mesh_buffer.h"
#include "render/release_handle.h"
#include "render/scene_resources.h"
#include "render/skybox.h"

namespace {

void ReleaseTextures(SceneResources& resources)
{
    ReleaseHandle(resources.environmentTexture);
    ReleaseHandle(resources.diffuseTexture);
    ReleaseHandle(resources.specularTexture);
}

bool HoldsDeviceResources(const SceneResources& resources)
{
    return resources.environmentTexture || resources.diffuseTexture || resources.specularTexture ||
           resources.skyboxBuffer || resources.meshBuffer;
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

void SetUpScene(IDirect3DDevice9* device, const SceneParams& scene, int32_t width, int32_t height,
                SceneResources& resources)
{
    if (!device)
        return;
    // A second Activate without a Stop between: what the first one made
    // would otherwise leak as the handles are overwritten.
    ReleaseTextures(resources);
    ReleaseHandle(resources.skyboxBuffer);

    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_NORMALIZENORMALS, FALSE);
    CreateMeshBuffer(device, resources.meshBuffer);
    // The only place the filters are set; the frame relies on them.
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(1, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    LoadCubeTexture(device, scene.cubeMapPath, resources.environmentTexture);
    LoadCubeTexture(device, scene.diffuseMapPath, resources.diffuseTexture);
    LoadCubeTexture(device, scene.specularMapPath, resources.specularTexture);
    CreateSkyboxBuffer(device, resources.skyboxBuffer);
    BuildBackground(resources.backgroundVertices, width, height, scene.bgTopColour, scene.bgBottomColour);
}

void ReleaseScene(IDirect3DDevice9* device, SceneResources& resources)
{
    if (device && HoldsDeviceResources(resources))
        UnbindFromDevice(device);
    ReleaseTextures(resources);
    ReleaseHandle(resources.meshBuffer);
    ReleaseHandle(resources.skyboxBuffer);
}

void ReleaseMeshBuffer(SceneResources& resources)
{
    ReleaseHandle(resources.meshBuffer);
}
