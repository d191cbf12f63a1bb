/*
 * Binds the preset catalogue and loader to one ModuleState: a refresh rebuilds the entries and
 * their snapshot, a load applies the selected one.
 */
#include "addon/module_presets.h"

#include "addon/module_state.h"
#include "presets/catalogue.h"

PresetTarget PresetTargetOf(ModuleState& module)
{
    return PresetTarget{module.scene, *module.blobby, module.basePath};
}

void RefreshPresetCatalogue(ModuleState& module)
{
    module.settingsList.clear();
    module.presetSetting.ClearEntries();
    module.presetSetting.current = 0;
    SettleBasePathAndListPresets(module.basePath, module.presetSetting.entries);
    // Comes last: if the scan throws, settingsList stays empty and the next HandOutSettings scans
    // again.
    module.settingsList.emplace_back(module.presetSetting);
}

void LoadSelectedPreset(ModuleState& module)
{
    LoadPreset(PresetTargetOf(module), module.presetSetting.entries, module.presetSetting.current);
}
