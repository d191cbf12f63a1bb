// The four settings exports and the state operations behind them.
#include "addon/settings_exchange.h"

#include <cstring>

#include "addon/entry_guard.h"
#include "addon/exports.h"
#include "addon/host_settings.h"
#include "addon/module_presets.h"
#include "addon/module_state.h"

uint32_t HandOutSettings(ModuleState& module, HostSetting*** out)
{
    if (module.settingsList.empty())
        RefreshPresetCatalogue(module);
    // If the build runs out of memory, the state holds count 0 and a null array, so a later
    // FreeHandedOutSettings returns at once.
    module.hostSettingCount = BuildHostSettings(module.settingsList, &module.hostSettings);
    *out = module.hostSettings;
    return module.hostSettingCount;
}

void FreeHandedOutSettings(ModuleState& module)
{
    if (module.hostSettingCount == 0)
        return;
    FreeHostSettings(module.hostSettingCount, module.hostSettings);
    // Forgetting the array makes a second FreeSettings in a row a no-op instead of a double free.
    module.hostSettings = nullptr;
    module.hostSettingCount = 0;
}

int32_t SelectSetting(ModuleState& module, const char* id, const void* value)
{
    if (!id || !value || std::strcmp(id, "preset") != 0)
        return kStatusFailure;
    int32_t index;
    std::memcpy(&index, value, sizeof index);  // the host's pointer need not be aligned
    // With three entries, 0 to 2 pass while -1 and 3 are refused; with an empty catalogue every
    // index is refused.
    if (index < 0 || static_cast<size_t>(index) >= module.presetSetting.entries.size())
        return kStatusFailure;
    // Only the index changes here; the preset itself is loaded by LoadSelectedPreset at the next
    // Activate.
    module.presetSetting.current = index;
    return kStatusOk;
}

bool HasSettings(void)
{
    return GuardedEntry(true, [] { return true; });
}

uint32_t GetSettings(HostSetting*** out)
{
    // The 0u fixes GuardedEntry's result type as unsigned, and both returns of the lambda must
    // agree on one type as well.
    return GuardedEntry(0u, [&] {
        if (!out)
            return 0u;   // nowhere to hand an array to, so none is built
        *out = nullptr;  // stays so if the scan throws
        return HandOutSettings(gModule, out);
    });
}

void FreeSettings(void)
{
    GuardedEntry([] { FreeHandedOutSettings(gModule); });
}

int32_t SetSetting(const char* id, const void* value)
{
    return GuardedEntry(kStatusFailure, [&] { return SelectSetting(gModule, id, value); });
}
