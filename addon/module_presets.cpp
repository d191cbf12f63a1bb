#include "addon/module_presets.h"

#include "addon/module_state.h"
#include "presets/catalogue.h"

PresetTarget PresetTargetOf(ModuleState& module)
{
    return PresetTarget{module.scene, *module.blobby, module.basePath};
}

void EnumeratePresets(ModuleState& module)
{
    module.settingsList.clear();
    module.presetSetting.ClearEntries();
    module.presetSetting.current = 0;
    EnumeratePresets(module.basePath, module.presetSetting.entries);
    module.settingsList.emplace_back(module.presetSetting);
}

void LoadPreset(ModuleState& module)
{
    LoadPreset(PresetTargetOf(module), module.presetSetting.entries, module.presetSetting.current);
}

void ApplyDefaults(ModuleState& module)
{
    ApplyDefaults(PresetTargetOf(module));
}

void ApplyPresetDocument(ModuleState& module, const CXmlDocument& document)
{
    ApplyPresetDocument(PresetTargetOf(module), document);
}

void ApplyPresetKey(ModuleState& module, int key, const char* text)
{
    ApplyPresetKey(PresetTargetOf(module), key, text);
}
