/*
 * Chooses the author's texture folder and redirects texture opens into it. The chosen folder is
 * stored once with the add-on's texture prefix; each open is then matched against that prefix, and
 * the watch uses the same stored folder to recognise redirected names. An empty folder turns the
 * redirection off.
 */
#include "host/files/texture_folder.h"

#include <windows.h>

#include <cstring>

#include "base/ascii.h"
#include "presets/safe_names.h"

namespace {

struct TextureFolder {
    std::string prefix;  // <addonPath>/resources/textures/, as the module builds its names
    std::string folder;  // no trailing separator
};

TextureFolder gTextures;

bool IsFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string ChooseTextureFolder(const std::string& textures, const std::string& presetFile)
{
    if (!textures.empty())
        return textures;
    // Cuts off the file name, then looks at the last folder's name. "C:/look/presets/a.xml" gives
    // "presets" and so "C:/look/textures"; a bare "a.xml" has no folder to judge by.
    const size_t file = presetFile.find_last_of("/\\");
    if (file == std::string::npos || file == 0)
        return std::string();
    const std::string presets = presetFile.substr(0, file);
    const size_t folder = presets.find_last_of("/\\");
    const std::string name = folder == std::string::npos ? presets : presets.substr(folder + 1);
    if (!AsciiEqualsIgnoringCase(name, "presets"))
        return std::string();
    // With a relative "presets/a.xml" there is no parent part, and the result is plain "textures".
    const std::string beside = presets.substr(0, folder == std::string::npos ? 0 : folder + 1) + "textures";
    return IsFolder(beside) ? beside : std::string();
}

void SetTextureFolderOverride(const std::string& addonPath, const std::string& folder)
{
    gTextures.prefix = addonPath + "/resources/textures/";
    gTextures.folder = folder;
}

const char* OverriddenTextureOpen(const char* name, std::string& storage)
{
    if (gTextures.folder.empty() || !name || std::strncmp(name, gTextures.prefix.c_str(), gTextures.prefix.size()) != 0)
        return nullptr;
    const char* texture = name + gTextures.prefix.size();
    if (!IsSafeTextureName(texture))
        return nullptr;
    storage = gTextures.folder + "/" + texture;
    // The order of preference lies here: the redirect is dropped only if the author's folder lacks
    // the file and the add-on has it.
    if (!IsFile(storage) && IsFile(name))
        return nullptr;
    return storage.c_str();
}

bool IsInTextureFolder(const std::string& path)
{
    // The separator test keeps "D:/tex2/a.png" from counting as inside "D:/tex".
    return !gTextures.folder.empty() && path.size() > gTextures.folder.size() &&
           path.compare(0, gTextures.folder.size(), gTextures.folder) == 0 && path[gTextures.folder.size()] == '/';
}
