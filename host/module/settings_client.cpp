/*
 * Copies the module's settings into the host's own strings, prints them, and finds a preset in
 * them by name or index.
 */
#include "host/module/settings_client.h"

#include <cstdio>
#include <cstdlib>

#include "base/ascii.h"

namespace {

std::string CopyOrEmpty(const char* text)
{
    return text ? text : "";
}

}  // namespace

// The copies are deep because the module's blocks must not be touched after FreeSettings. Copying
// happens between the two gated calls, outside the module's floating-point environment.
std::vector<HostSettingCopy> ReadSettings(ModuleGate& gate, const ModuleApi& api)
{
    std::vector<HostSettingCopy> result;
    HostSetting** array = nullptr;
    uint32_t count = 0;
    CallModule(gate, "GetSettings", [&] { count = api.GetSettings(&array); });
    for (uint32_t i = 0; array && i < count; ++i) {
        const HostSetting* block = array[i];
        if (!block)
            continue;
        HostSettingCopy copy;
        copy.type = block->type;
        copy.id = CopyOrEmpty(block->id);
        copy.label = CopyOrEmpty(block->label);
        copy.current = block->current;
        // A null entry becomes an empty string rather than being skipped, so that indexes still
        // match the module's.
        for (uint32_t e = 0; block->entries && e < block->entryCount; ++e)
            copy.entries.push_back(CopyOrEmpty(block->entries[e]));
        result.push_back(std::move(copy));
    }
    CallModule(gate, "FreeSettings", [&] { api.FreeSettings(); });
    return result;
}

void PrintSettings(const std::vector<HostSettingCopy>& settings)
{
    for (const HostSettingCopy& s : settings) {
        std::printf("setting: id=%s label=%s type=%d current=%d count=%u\n", s.id.c_str(), s.label.c_str(), s.type,
                    s.current, static_cast<unsigned>(s.entries.size()));
        for (size_t i = 0; i < s.entries.size(); ++i)
            std::printf("entry: %u %s\n", static_cast<unsigned>(i), s.entries[i].c_str());
    }
}

// Returns an empty list when there is no list setting called "preset".
std::vector<std::string> PresetNames(const std::vector<HostSettingCopy>& settings)
{
    for (const HostSettingCopy& s : settings)
        if (s.id == "preset" && s.type == kSettingTypeList)
            return s.entries;
    return {};
}

// Names come before numbers: a preset called "3" wins over the one at index 3.
int FindPresetIndex(const std::vector<std::string>& names, const std::string& wanted)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == wanted)
            return static_cast<int>(i);
    // A separate pass, so that an exact match late in the list beats an earlier one differing in
    // case.
    for (size_t i = 0; i < names.size(); ++i)
        if (AsciiEqualsIgnoringCase(names[i], wanted))
            return static_cast<int>(i);
    // Nine digits fit a 32-bit long. With 12 presets "007" gives 7, and "12" gives -1.
    if (wanted.empty() || wanted.find_first_not_of("0123456789") != std::string::npos || wanted.size() > 9)
        return -1;
    const long index = std::strtol(wanted.c_str(), nullptr, 10);
    return index < static_cast<long>(names.size()) ? static_cast<int>(index) : -1;
}
