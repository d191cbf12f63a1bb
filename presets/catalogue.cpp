#include "presets/catalogue.h"

#include "addon/module_state.h"

void EnumeratePresets(ModuleState& module)
{
    module.settingsList.clear();
    module.hostSettingCount = 0;
    module.presetSetting.ClearEntries();
    module.presetSetting.current = 0;
    module.settingsList.emplace_back(module.presetSetting);
}
