// A throw-away add-on directory: resources/presets holding just the preset
// under test, resources/textures holding what the test puts there. Removed
// with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path ScratchRoot(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("glomera-" + name);
}

// A name no other test process running at the same time uses.
inline std::string ProcessUniqueName(const std::string& tag)
{
#if defined(_WIN32)
    const unsigned long process = GetCurrentProcessId();
#else
    const unsigned long process = static_cast<unsigned long>(getpid());
#endif
    return tag + "-" + std::to_string(process);
}

class ScratchAddon {
public:
    explicit ScratchAddon(const std::string& name) : root_(ScratchRoot(name))
    {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(Presets());
        std::filesystem::create_directories(Textures());
    }

    ~ScratchAddon()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    ScratchAddon(const ScratchAddon&) = delete;
    ScratchAddon& operator=(const ScratchAddon&) = delete;

    // The add-on path as the host would hand it over, with '/' separators.
    std::string Path() const { return root_.generic_string(); }
    std::filesystem::path Presets() const { return root_ / "resources" / "presets"; }
    std::filesystem::path Textures() const { return root_ / "resources" / "textures"; }

    void ClearPresets()
    {
        std::filesystem::remove_all(Presets());
        std::filesystem::create_directories(Presets());
    }

    void AddPreset(const std::string& fileName, const std::string& bytes)
    {
        WriteWholeFile(Presets() / fileName, bytes);
    }

    // A directory where the catalogue expects a preset file.
    void AddPresetDirectory(const std::string& name) { std::filesystem::create_directory(Presets() / name); }

    // Makes the preset the only entry of the catalogue.
    void SetOnlyPreset(const std::string& fileName, const std::string& bytes)
    {
        ClearPresets();
        AddPreset(fileName, bytes);
    }

    void PutTexture(const std::string& name, const std::string& bytes) { WriteWholeFile(Textures() / name, bytes); }

    void PutTextureDirectory(const std::string& name) { std::filesystem::create_directories(Textures() / name); }

    void RemoveTexture(const std::string& name) { std::filesystem::remove_all(Textures() / name); }

    void PutFile(const std::string& name, const std::string& bytes) { WriteWholeFile(root_ / name, bytes); }

private:
    std::filesystem::path root_;
};

// The add-on's own three default cube maps, from the source tree.
inline void CopyDefaultTextures(ScratchAddon& addon, const std::string& sourceDir)
{
    for (const char* name : {"cube.dds", "cube_diffuse.dds", "cube_specular.dds"})
        addon.PutTexture(name, ReadWholeFile(std::filesystem::path(sourceDir) / "resources/textures" / name));
}
