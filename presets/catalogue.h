// The preset catalogue: lists the presets directory, settles basePath
// (falling back to the two fixed add-on directories) and refills the
// "preset" list setting and its snapshot in settingsList.
#pragma once

struct ModuleState;

constexpr const char* kFallbackBasePaths[2] = {
    "special://home/addons/screensaver.glomera",
    "special://vumo/addons/screensaver.glomera",
};

void EnumeratePresets(ModuleState& module);
