// The hostile cube-map corpus: files that a preset names as its textures.
// Only sound cube maps of the listed formats and within the load bounds may
// become textures; every other file leaves its handle empty and the run
// goes on.
#pragma once

#include <string>
#include <vector>

#include "render/dds_cube_check.h"
#include "tests/hostile/generated_cube_maps.h"
#include "tests/hostile/scratch_addon.h"

enum class TextureSource {
    Corpus,            // tests/hostile/textures/<file>
    Missing,           // no file of that name
    DirectoryInPlace,  // a directory named <file>
    Generated,         // CubeMapBytes(generated), too large to commit
};

struct TextureCase {
    const char* file;
    bool loads;
    TextureSource source = TextureSource::Corpus;
    GeneratedCubeMap generated = {};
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

        {"x8r8g8b8_cube.dds", true},
        {"dxt1_cube.dds", true},
        {"dxt3_cube.dds", true},
        {"dxt5_cube.dds", true},
        {"palette_rgb_16.dds", false},
        {"palette_luminance_16.dds", false},
        {"palette_alpha_16.dds", false},
        {"palette_bumpdudv_16.dds", false},
        {"palette_rgb_4.dds", false},
        {"a8b8g8r8_cube.dds", false},
        {"r8g8b8_cube.dds", false},

        // At the load bounds and past them. The slowest files accepted are
        // single-level DXT1 and DXT3 cubes at the single-level bound.
        {"largest_dxt1.dds", true, TextureSource::Generated, {"DXT1", kDdsFourCcDxt1, kMaxDdsCubeEdge, 0}},
        {"largest_single_level_dxt3.dds",
         true,
         TextureSource::Generated,
         {"DXT3", kDdsFourCcDxt3, kMaxDdsSingleLevelCubeEdge, 1}},
        {"largest_single_level_dxt5.dds",
         true,
         TextureSource::Generated,
         {"DXT5", kDdsFourCcDxt5, kMaxDdsSingleLevelDxt5CubeEdge, 1}},
        {"single_level_dxt5_beyond_bound.dds",
         false,
         TextureSource::Generated,
         {"DXT5", kDdsFourCcDxt5, 2 * kMaxDdsSingleLevelDxt5CubeEdge, 1}},
        {"largest_argb.dds", true, TextureSource::Generated, {"A8R8G8B8", 0, 1024, 0}},
        {"edge_beyond_bound.dds", false, TextureSource::Generated, {"DXT1", kDdsFourCcDxt1, 2 * kMaxDdsCubeEdge, 0}},
        {"single_level_beyond_bound.dds",
         false,
         TextureSource::Generated,
         {"DXT1", kDdsFourCcDxt1, 2 * kMaxDdsSingleLevelCubeEdge, 1}},
        {"file_beyond_bound.dds", false, TextureSource::Generated, {"A8R8G8B8", 0, 2048, 0}},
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
    case TextureSource::Generated: addon.PutTexture(c.file, CubeMapBytes(c.generated)); break;
    case TextureSource::Missing: break;
    }
}

// A preset that names the file for all three cube maps.
inline std::string PresetNamingTexture(const std::string& file)
{
    return "<screensaver><cubemap>" + file + "</cubemap><diffusecubemap>" + file +
           "</diffusecubemap><specularcubemap>" + file + "</specularcubemap></screensaver>";
}
