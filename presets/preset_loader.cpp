#include "presets/preset_loader.h"

#include "addon/module_state.h"

void ApplyDefaults(ModuleState& module)
{
    SceneParams& scene = module.scene;
    scene.fov = 45.0f;
    scene.aspectRatio = 1.33f;
    scene.worldRotation = {1.0f, 0.5f, 0.25f};
    const std::string textures = module.basePath + "/resources/textures/";
    scene.cubeMapPath = textures + "cube.dds";
    scene.diffuseMapPath = textures + "cube_diffuse.dds";
    scene.specularMapPath = textures + "cube_specular.dds";

    Blobby& blobby = *module.blobby;
    blobby.moveScale = 0.3f;
    scene.showCube = true;
    scene.blendStyle = 1;
    blobby.blobs[0] = {{0.5f, 0.5f, 0.5f}, 0.25f, {2.0f, 4.0f, 0.0f}};
    blobby.blobs[1] = {{0.6f, 0.5f, 0.5f}, 0.51f, {-4.0f, 2.0f, 0.0f}};
    blobby.blobs[2] = {{0.3f, 0.5f, 0.3f}, 0.1f, {-2.0f, 0.0f, 3.0f}};
    blobby.blobs[3] = {{0.5f, 0.5f, 0.5f}, 0.25f, {0.0f, 2.0f, 1.0f}};
    blobby.blobs[4] = {{0.5f, 0.5f, 0.5f}, 0.15f, {0.5f, 0.0f, 1.0f}};
    blobby.SetResolution(32);
    blobby.threshold = 24.0f;
}

void LoadPreset(ModuleState& module)
{
    ApplyDefaults(module);
}
