// The host's side of the settings exchange: reads the module's settings
// array, prints it, and turns a preset name or index into the index to hand
// to SetSetting.
#pragma once

#include <string>
#include <vector>

#include "host/module/module_gate.h"
#include "host/module/module_loader.h"

struct HostSettingCopy {
    int type = 0;
    std::string id;
    std::string label;
    int current = 0;
    std::vector<std::string> entries;
};

// GetSettings, a copy of every block, then FreeSettings.
std::vector<HostSettingCopy> ReadSettings(ModuleGate& gate, const ModuleApi& api);

// Lines "setting: id=... label=... type=... current=... count=N", then
// "entry: <index> <name>" for each entry.
void PrintSettings(const std::vector<HostSettingCopy>& settings);

// The entries of the "preset" setting; empty when the module offers none.
std::vector<std::string> PresetNames(const std::vector<HostSettingCopy>& settings);

// The index of `wanted` among `names`: an exact name first, else the first
// name that differs only in the case of ASCII letters (the catalogue's own
// order ignores it too), else a decimal index in range. -1 when none matches.
int FindPresetIndex(const std::vector<std::string>& names, const std::string& wanted);
