// The preset catalogue and loader on the module's one state: the parts they
// read and write, taken from a ModuleState.
#pragma once

#include "presets/preset_loader.h"

class CXmlDocument;
struct ModuleState;

// The scene, the field object (which must exist) and the base path.
PresetTarget PresetTargetOf(ModuleState& module);

// Fills presetSetting from the catalogue, with current 0, and settingsList
// with its snapshot. An array the host still holds keeps its count, so its
// FreeSettings frees it.
void EnumeratePresets(ModuleState& module);

// The defaults, then the preset that presetSetting selects.
void LoadPreset(ModuleState& module);

void ApplyDefaults(ModuleState& module);
void ApplyPresetDocument(ModuleState& module, const CXmlDocument& document);
void ApplyPresetKey(ModuleState& module, int key, const char* text);
