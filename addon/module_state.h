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
#include "presets/scene_params.h"
#include "render/d3d9_forward.h"
#include "render/scene_resources.h"

struct ModuleState {
    IDirect3DDevice9* device = nullptr;  // borrowed from the host
    int32_t width = 0;
    int32_t height = 0;
    std::string basePath;
    std::unique_ptr<Blobby> blobby;
    double time = 0.0;  // the frames' steps, carried from run to run (render/frame_time.h)
    SceneParams scene;

    SceneResources resources;  // made by Activate, released by Stop

    SettingRecord presetSetting{kSettingTypeList, "preset", "30000"};
    std::vector<SettingRecord> settingsList;
    HostSetting** hostSettings = nullptr;
    uint32_t hostSettingCount = 0;
};

// The instance behind the exports, built when the library is loaded.
extern ModuleState gModule;
