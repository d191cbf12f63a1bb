#include "presets/catalogue.h"

#include <string>

#include "addon/module_state.h"
#include "presets/file_search.h"

namespace {

constexpr size_t kExtensionLength = 4;  // ".xml"

// Closes the search however the scan ends, an exception from AddEntry included.
struct SearchCloser {
    intptr_t handle;
    ~SearchCloser()
    {
        if (handle != kNoFileSearch)
            EndFileSearch(handle);
    }
};

intptr_t SearchPresets(const std::string& basePath, FileSearchMatch& match)
{
    const std::string pattern = basePath + "/resources/presets//*.xml";
    return StartFileSearch(pattern.c_str(), match);
}

void AddPresetName(SettingRecord& setting, const std::string& fileName)
{
    if (fileName.size() <= kExtensionLength)
        return;
    setting.AddEntry(fileName.substr(0, fileName.size() - kExtensionLength).c_str());
}

}  // namespace

void EnumeratePresets(ModuleState& module)
{
    module.settingsList.clear();
    module.presetSetting.ClearEntries();
    module.presetSetting.current = 0;

    FileSearchMatch match;
    SearchCloser search{SearchPresets(module.basePath, match)};
    for (const char* fallback : kFallbackBasePaths) {
        if (search.handle != kNoFileSearch)
            break;
        module.basePath = fallback;
        search.handle = SearchPresets(module.basePath, match);
    }
    if (search.handle != kNoFileSearch) {
        do
            AddPresetName(module.presetSetting, match.name);
        while (NextFileSearchMatch(search.handle, match) == 0);
    }

    module.settingsList.emplace_back(module.presetSetting);
}
