/*
 * Resolves a preset's texture names to files on disk and says in words why one would not load.
 * TextureProblem works from the cheapest test to the dearest: the name rule, then the search for
 * the file, then the check of its contents, and the first failure ends it. The folder it searches
 * is a parameter, which TexturesFolderOf can derive from the preset's own path.
 */
#include "tools/preset_lint/lint_textures.h"

#include <filesystem>
#include <system_error>

#include "presets/safe_names.h"
#include "presets/xml_scan.h"
#include "render/texture_file_check.h"

namespace fs = std::filesystem;

namespace {

// The entry of folder named like component ignoring case, as Windows finds
// it; empty when there is none.
fs::path FindIgnoringCase(const fs::path& folder, const std::string& component)
{
    std::error_code error;
    if (fs::exists(folder / component, error))
        return folder / component;
    // Reached when the exact spelling is not there. The error_code overloads throw nothing, so a
    // folder that cannot be listed ends the loop and counts as having no match.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (EqualsIgnoringCase(it->path().filename().string().c_str(), component.c_str()))
            return it->path();
    return {};
}

// The file a texture name opens under the textures folder; backslashes
// separate folders on Windows as slashes do. Empty when it is missing.
fs::path Resolve(const std::string& texturesDir, const std::string& name)
{
    fs::path found = texturesDir;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        const std::string component = name.substr(start, end - start);
        // Doubled separators and "." add no step: "a//./b" looks up "a", then "b" inside it.
        if (!component.empty() && component != ".") {
            found = FindIgnoringCase(found, component);
            if (found.empty())
                return {};
        }
        start = end + 1;
    }
    return found;
}

}  // namespace

std::string TexturesFolderOf(const std::string& presetPath)
{
    std::error_code error;
    // Made absolute first, so that a bare "x.xml" also has parent folders to compare.
    fs::path folder = fs::absolute(presetPath, error).parent_path();
    if (error || !EqualsIgnoringCase(folder.filename().string().c_str(), "presets") ||
        !EqualsIgnoringCase(folder.parent_path().filename().string().c_str(), "resources"))
        return "";
    return (folder.parent_path() / "textures").string();
}

std::string TextureProblem(const std::string& name, const std::string& texturesDir)
{
    if (!IsSafeTextureName(name.c_str()))
        return "is refused by the module's name rule (a name that leaves the textures folder, names a device or "
               "holds < > : \" | ? *): the path stays as it was";
    if (texturesDir.empty())
        return "";
    const fs::path file = Resolve(texturesDir, name);
    if (file.empty())
        return "is missing from " + texturesDir + ": the map stays white";
    const TextureFileCheck check = CheckTextureFile(file.string());
    if (check.Loads())
        return "";
    return TextureFileProblem(check) + ": the map stays white";
}
