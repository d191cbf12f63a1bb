/*
 * Holds one process-wide override that the setter fills and the two lookups consult. The search
 * answers with the file's name, and the later open of that name under the add-on's folder is led
 * to the real path.
 */
#include "host/files/preset_file_override.h"

#include "host/logic/host_options.h"

namespace {

struct PresetFileOverride {
    std::string searchPattern;  // as the module builds it from addonPath
    std::string openName;
    std::string entryName;
    std::string realPath;
};

PresetFileOverride gPresetFile;

}  // namespace

std::string SetPresetFileOverride(const std::string& addonPath, const std::string& realPath)
{
    // The module lists a file without its ".xml" and opens the name with it.
    const std::string fileName = PresetEntryName(realPath);
    // The lookups compare whole strings, so the double slash and the spelling of addonPath must
    // match the module's exactly.
    gPresetFile.searchPattern = addonPath + "/resources/presets//*.xml";
    gPresetFile.openName = addonPath + "/resources/presets/" + fileName + ".xml";
    gPresetFile.entryName = fileName;
    gPresetFile.realPath = realPath;
    return fileName;
}

bool OverriddenPresetSearch(const char* pattern, std::string& matchName)
{
    if (gPresetFile.realPath.empty() || !pattern || gPresetFile.searchPattern != pattern)
        return false;
    matchName = gPresetFile.entryName + ".xml";
    return true;
}

const char* OverriddenPresetOpen(const char* name)
{
    if (gPresetFile.realPath.empty() || !name || gPresetFile.openName != name)
        return nullptr;
    // The pointer refers to the stored string and holds until the next SetPresetFileOverride.
    return gPresetFile.realPath.c_str();
}
