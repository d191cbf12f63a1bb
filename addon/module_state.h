// ModuleState: the module's one state, in static storage from load to
// unload. Operations take it by reference so that tests can make their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addon/host_abi.h"
#include "addon/setting_record.h"
#include "iso/blobby.h"
#include "iso/d3d9_forward.h"
#include "presets/scene_params.h"
#include "render/vertex_formats.h"

struct ModuleState {
    IDirect3DDevice9* device = nullptr;  // borrowed from the host
    int32_t width = 0;
    int32_t height = 0;
    std::string basePath;
    std::unique_ptr<Blobby> blobby;
    double time = 0.0;  // the frames' steps, carried from run to run (render/frame_time.h)
    SceneParams scene;

    IDirect3DCubeTexture9* environmentTexture = nullptr;
    IDirect3DCubeTexture9* diffuseTexture = nullptr;
    IDirect3DCubeTexture9* specularTexture = nullptr;
    IDirect3DVertexBuffer9* skyboxBuffer = nullptr;
    BackgroundVertex backgroundVertices[4] = {};

    SettingRecord presetSetting{kSettingTypeList, "preset", "30000"};
    std::vector<SettingRecord> settingsList;
    HostSetting** hostSettings = nullptr;
    uint32_t hostSettingCount = 0;
};

// The instance behind the exports, built when the library is loaded.
extern ModuleState gModule;
