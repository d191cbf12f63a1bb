#include "presets/catalogue.h"

#include "presets/file_search.h"

namespace {

constexpr size_t kExtensionLength = 4;  // ".xml"

// Closes the search however the scan ends, an exception from a name's copy included.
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

void AddPresetName(std::vector<std::string>& names, const std::string& fileName)
{
    if (fileName.size() <= kExtensionLength)
        return;
    names.push_back(fileName.substr(0, fileName.size() - kExtensionLength));
}

}  // namespace

void EnumeratePresets(std::string& basePath, std::vector<std::string>& names)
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
