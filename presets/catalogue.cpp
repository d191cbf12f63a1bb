#include "presets/catalogue.h"

#include "presets/file_search.h"
#include "presets/safe_names.h"
#include "presets/xml_scan.h"

namespace {

constexpr const char* kExtension = ".xml";
constexpr size_t kExtensionLength = 4;

// Closes the search however the scan ends, an exception from a name's copy included.
struct SearchCloser {
    intptr_t handle;
    ~SearchCloser()
    {
        if (handle != kNoFileSearch)
            EndFileSearch(handle);
    }
};

// A pattern longer than the search takes finds nothing on Windows; it is
// not tried at all, so that the rule holds on every platform.
intptr_t SearchPresets(const std::string& basePath, FileSearchMatch& match)
{
    if (!PresetSearchPatternFits(basePath))
        return kNoFileSearch;
    return StartFileSearch(PresetSearchPattern(basePath).c_str(), match);
}

bool EndsWithExtension(const std::string& fileName)
{
    return fileName.size() >= kExtensionLength &&
           EqualsIgnoringCase(fileName.c_str() + fileName.size() - kExtensionLength, kExtension);
}

// The search also matches short 8.3 names, so "Ember.xml~" (short name
// EMBER~1.XML) comes back under its own name; it is no preset. The name must
// also be safe to join to the presets directory.
void AddPresetName(std::vector<std::string>& names, const std::string& fileName)
{
    if (!EndsWithExtension(fileName))
        return;
    const std::string name = fileName.substr(0, fileName.size() - kExtensionLength);
    if (IsSafeResourceName(name.c_str(), ResourceName::PresetName))
        names.push_back(name);
}

}  // namespace

std::string PresetSearchPattern(const std::string& basePath)
{
    return basePath + "/resources/presets//*.xml";
}

std::string PresetSearchPatternProblem(const std::string& basePath)
{
    if (PresetSearchPatternFits(basePath))
        return "";
    return "the add-on path is " + std::to_string(basePath.size()) +
           " characters long: the module's preset search (the path + \"/resources/presets//*.xml\", " +
           std::to_string(PresetSearchPattern(basePath).size()) + " characters) passes the " +
           std::to_string(kMaxPresetSearchPatternLength) +
           " a search takes, so it lists none of the add-on's presets and falls back to the home and vumo "
           "add-on folders";
}

void SettleBasePathAndListPresets(std::string& basePath, std::vector<std::string>& names)
{
    FileSearchMatch match;
    SearchCloser search{SearchPresets(basePath, match)};
    for (const char* fallback : kFallbackBasePaths) {
        if (search.handle != kNoFileSearch)
            break;
        basePath = fallback;
        search.handle = SearchPresets(basePath, match);
    }
    if (search.handle != kNoFileSearch) {
        do
            AddPresetName(names, match.name);
        while (NextFileSearchMatch(search.handle, match) == 0);
    }
}
