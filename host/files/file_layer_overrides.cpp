/*
 * Holds the state behind two services of the file layer: one preset file that takes the place of
 * the module's presets folder, and a list of the names opened while recording.
 * SetPresetFileOverride works out the names the module will ask for, and the search and open
 * functions answer on an exact match. StartRecordingOpens and StopRecordingOpens bracket the calls
 * to RecordOpen.
 */
#include "host/files/file_layer_overrides.h"

#include <algorithm>

namespace {

struct PresetFileOverride {
    std::string searchPattern;  // as the module builds it from addonPath
    std::string openName;
    std::string entryName;
    std::string realPath;
};

PresetFileOverride gPresetFile;
bool gRecording = false;
std::vector<std::string> gOpened;

bool EndsWithXml(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string suffix = name.substr(name.size() - 4);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return suffix == ".xml";
}

}  // namespace

// For addonPath "C:/addon" and realPath "D:/work/Night.XML" it returns "Night", the module is
// shown "Night.xml", and opening "C:/addon/resources/presets/Night.xml" leads to the real path
// with its own spelling.
std::string SetPresetFileOverride(const std::string& addonPath, const std::string& realPath)
{
    const size_t cut = realPath.find_last_of("/\\");
    std::string fileName = cut == std::string::npos ? realPath : realPath.substr(cut + 1);
    // The module lists a file without its ".xml" and opens the name with it.
    if (EndsWithXml(fileName))
        fileName.resize(fileName.size() - 4);
    // The double slash must stay: the pattern is compared character by character with what the
    // module passes.
    gPresetFile.searchPattern = addonPath + "/resources/presets//*.xml";
    gPresetFile.openName = addonPath + "/resources/presets/" + fileName + ".xml";
    gPresetFile.entryName = fileName;
    gPresetFile.realPath = realPath;
    return fileName;
}

bool OverriddenPresetSearch(const char* pattern, std::string& matchName)
{
    // An empty real path means that no override is set.
    if (gPresetFile.realPath.empty() || !pattern || gPresetFile.searchPattern != pattern)
        return false;
    matchName = gPresetFile.entryName + ".xml";
    return true;
}

const char* OverriddenPresetOpen(const char* name)
{
    if (gPresetFile.realPath.empty() || !name || gPresetFile.openName != name)
        return nullptr;
    // Points into gPresetFile, so it holds until the next SetPresetFileOverride.
    return gPresetFile.realPath.c_str();
}

void StartRecordingOpens()
{
    gOpened.clear();
    gRecording = true;
}

void RecordOpen(const char* resolvedName)
{
    if (!gRecording || !resolvedName)
        return;
    // Keeps each name once, in the order of first opening.
    if (std::find(gOpened.begin(), gOpened.end(), resolvedName) == gOpened.end())
        gOpened.emplace_back(resolvedName);
}

std::vector<std::string> StopRecordingOpens()
{
    gRecording = false;
    // Moves the list out to the caller; StartRecordingOpens clears it before the next recording.
    return std::move(gOpened);
}
