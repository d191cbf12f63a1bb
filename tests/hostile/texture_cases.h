// The hostile cube-map corpus: files that a preset names as its textures.
// Only the one sound cube map may become a texture; every other file leaves
// its handle empty and the run goes on.
#pragma once

#include <string>
#include <vector>

#include "tests/hostile/scratch_addon.h"

enum class TextureSource {
    Corpus,            // tests/hostile/textures/<file>
    Missing,           // no file of that name
    DirectoryInPlace,  // a directory named <file>
};

struct TextureCase {
    const char* file;
    bool loads;
    TextureSource source = TextureSource::Corpus;
};

inline const std::vector<TextureCase>& TextureCases()
{
    static const std::vector<TextureCase> cases = {
        {"valid_cube.dds", true},
        {"absent.dds", false, TextureSource::Missing},
        {"folder.dds", false, TextureSource::DirectoryInPlace},
        {"empty.dds", false},
        {"truncated_header.dds", false},
        {"wrong_magic.dds", false},
        {"flat_2d.dds", false},
        {"five_faces.dds", false},
        {"absurd_size.dds", false},
        {"zero_size.dds", false},
        {"non_square_faces.dds", false},
        {"too_many_mips.dds", false},
        {"dx10_header.dds", false},
        {"bad_header_size.dds", false},
        {"truncated_pixels.dds", false},
        {"dxt1_short.dds", false},
    };
    return cases;
}

// Puts the case into the add-on's textures directory under its own name.
inline void InstallTexture(ScratchAddon& addon, const TextureCase& c, const std::string& corpusDir)
{
    addon.RemoveTexture(c.file);
    switch (c.source) {
    case TextureSource::Corpus:
        addon.PutTexture(c.file, ReadWholeFile(std::filesystem::path(corpusDir) / c.file));
        break;
    case TextureSource::DirectoryInPlace: addon.PutTextureDirectory(c.file); break;
    case TextureSource::Missing: break;
    }
}

// A preset that names the file for all three cube maps.
inline std::string PresetNamingTexture(const std::string& file)
{
    return "<screensaver><cubemap>" + file + "</cubemap><diffusecubemap>" + file +
           "</diffusecubemap><specularcubemap>" + file + "</specularcubemap></screensaver>";
}
