// The frame: fixed-function state, the animated mesh, transforms, the
// skybox or the gradient, then the environment-mapped blob pass.
#include <d3dx9.h>

#include "iso/blobby.h"
#include "iso/turn_angle.h"
#include "presets/blend_styles.h"
#include "presets/scene_params.h"
#include "render/background.h"
#include "render/frame_time.h"
#include "render/mesh_buffer.h"
#include "render/pack_colour.h"
#include "render/scene.h"
#include "render/scene_resources.h"
#include "render/skybox.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

void SetFrameStates(IDirect3DDevice9* device)
{
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, PackColour({0.0f, 0.0f, 0.0f, 0.0f}), 1.0f, 0);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
    device->SetRenderState(D3DRS_NORMALIZENORMALS, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    device->SetPixelShader(nullptr);
    // The frame draws through the fixed-function vertex pipeline. A host that
    // renders its own interface with shaders may have left a vertex shader
    // bound, which would draw nothing of ours, so none is bound here.
    device->SetVertexShader(nullptr);
}

// World, view and projection; the world matrix also turns the cube-map
// lookups, so the reflections turn with the mesh and the skybox.
void SetTransforms(IDirect3DDevice9* device, const SceneParams& scene, double time, D3DXMATRIX& world)
{
    const float yaw = static_cast<float>(TurnAngle(scene.worldRotation.x, time));
    const float pitch = static_cast<float>(TurnAngle(scene.worldRotation.y, time));
    const float roll = static_cast<float>(TurnAngle(scene.worldRotation.z, time));
    D3DXMatrixRotationYawPitchRoll(&world, yaw, pitch, roll);
    device->SetTransform(D3DTS_WORLD, &world);

    D3DXMATRIX view;
    const D3DXVECTOR3 eye(0.0f, 0.0f, -0.8f);
    const D3DXVECTOR3 target(0.0f, 0.0f, 0.0f);
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &target, &up);
    device->SetTransform(D3DTS_VIEW, &view);

    D3DXMATRIX projection;
    const float fieldOfView = scene.fov * kDegreesToRadians;
    D3DXMatrixPerspectiveFovLH(&projection, fieldOfView, scene.aspectRatio, 0.05f, 100.0f);
    device->SetTransform(D3DTS_PROJECTION, &projection);
}

void SetUpTextures(IDirect3DDevice9* device, IDirect3DCubeTexture9* environment, const D3DXMATRIX& world)
{
    device->SetTexture(0, environment);
    device->SetTexture(1, nullptr);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetTransform(D3DTS_TEXTURE0, &world);
    device->SetTransform(D3DTS_TEXTURE1, &world);
}

// blendStyle names a D3DTEXTUREOP. The device indexes its own tables with
// the value, and Wine's crashes on large ones, so a value outside the
// defined operations (D3DTOP_DISABLE .. D3DTOP_LERP) ends the cascade after
// stage 0, as the default does.
DWORD StageOneOperation(int32_t blendStyle)
{
    static_assert(kBlendStyleDisable == D3DTOP_DISABLE && kLastBlendStyle == D3DTOP_LERP);
    if (!IsDefinedBlendStyle(blendStyle))
        return D3DTOP_DISABLE;
    return static_cast<DWORD>(blendStyle);
}

// Stage 0: the diffuse map along the reflection vector, times the white
// vertex colour. Stage 1: the specular map combined with it by blendStyle,
// passed on unchanged (1, D3DTOP_DISABLE, ends the cascade after stage 0).
void SetBlobPassStates(IDirect3DDevice9* device, const SceneParams& scene, const SceneResources& resources)
{
    device->SetTexture(0, resources.diffuseTexture);
    device->SetTexture(1, resources.specularTexture);
    // Drops the triangles whose outer side faces away from the eye.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR | 0);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    device->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3);
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR | 0);
    device->SetTextureStageState(1, D3DTSS_COLOROP, StageOneOperation(scene.blendStyle));
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetSamplerState(1, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    device->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(2, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

}  // namespace

void DrawFrame(IDirect3DDevice9* device, const SceneParams& scene, const SceneResources& resources, Blobby& blobby,
               double& time)
{
    if (device)
        SetFrameStates(device);
    blobby.Animate(time);
    blobby.Polygonise();
    if (device) {
        D3DXMATRIX world;
        SetTransforms(device, scene, time, world);
        SetUpTextures(device, resources.environmentTexture, world);
        if (scene.showCube)
            DrawSkybox(device, resources.skyboxBuffer);
        else
            DrawBackground(device, resources.backgroundVertices);
        SetBlobPassStates(device, scene, resources);
        DrawMesh(device, resources.meshBuffer, blobby);
    }
    time = AdvancedTime(time, scene.globalSpeed);
}
