// The preset catalogue and loader on the module's one state: the parts they
// read and write, taken from a ModuleState.
#pragma once

#include "presets/preset_loader.h"

struct ModuleState;

// The scene, the field object (which must exist) and the base path.
PresetTarget PresetTargetOf(ModuleState& module);

// Settles basePath (it may become a fallback directory for good) and fills
// presetSetting from the catalogue found there, with current 0, and
// settingsList with its snapshot. An array the host still holds keeps its
// count, so its FreeSettings frees it.
void RefreshPresetCatalogue(ModuleState& module);

// The defaults, then the preset that presetSetting selects.
void LoadSelectedPreset(ModuleState& module);
