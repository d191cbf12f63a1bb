// The hostile cube-map corpus: files that a preset names as its textures,
// each with the reason the texture check gives for it. Only sound cube maps
// of the listed formats and within the load bounds may become textures;
// every other file leaves its handle empty and the run goes on, and the
// tools name the row's reason.
#pragma once

#include <string>
#include <vector>

#include "render/dds_cube_check.h"
#include "render/texture_file_check.h"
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
    TextureFileCheck expected;
    TextureSource source = TextureSource::Corpus;
    GeneratedCubeMap generated = {};
};

inline const std::vector<TextureCase>& TextureCases()
{
    constexpr TextureFileCheck kLoads = {};
    const auto refused = [](DdsCubeVerdict verdict) { return TextureFileCheck{WholeFileStatus::Ok, verdict}; };
    using V = DdsCubeVerdict;
    static const std::vector<TextureCase> cases = {
        {"valid_cube.dds", kLoads},
        {"absent.dds", {WholeFileStatus::Missing}, TextureSource::Missing},
        {"folder.dds", {WholeFileStatus::Folder}, TextureSource::DirectoryInPlace},
        {"empty.dds", refused(V::Empty)},
        {"truncated_header.dds", refused(V::HeaderCut)},
        {"wrong_magic.dds", refused(V::NotDds)},
        {"flat_2d.dds", refused(V::NotCubeMap)},
        {"five_faces.dds", refused(V::FaceMissing)},
        {"absurd_size.dds", refused(V::FacesOverBound)},
        {"zero_size.dds", refused(V::FacesNotSquare)},
        {"non_square_faces.dds", refused(V::FacesNotSquare)},
        {"too_many_mips.dds", refused(V::TooManyLevels)},
        {"dx10_header.dds", refused(V::UnlistedFormat)},
        {"bad_header_size.dds", refused(V::NotDds)},
        {"truncated_pixels.dds", refused(V::Truncated)},
        {"dxt1_short.dds", refused(V::Truncated)},

        {"x8r8g8b8_cube.dds", kLoads},
        {"dxt1_cube.dds", kLoads},
        {"dxt3_cube.dds", kLoads},
        {"dxt5_cube.dds", kLoads},
        {"palette_rgb_16.dds", refused(V::PaletteFormat)},
        {"palette_luminance_16.dds", refused(V::PaletteFormat)},
        {"palette_alpha_16.dds", refused(V::PaletteFormat)},
        {"palette_bumpdudv_16.dds", refused(V::PaletteFormat)},
        {"palette_rgb_4.dds", refused(V::PaletteFormat)},
        {"a8b8g8r8_cube.dds", refused(V::UnlistedFormat)},
        {"r8g8b8_cube.dds", refused(V::UnlistedFormat)},

        // At the load bounds and past them. The slowest files accepted are
        // single-level DXT1 and DXT3 cubes at the single-level bound.
        {"largest_dxt1.dds", kLoads, TextureSource::Generated, {"DXT1", kDdsFourCcDxt1, kMaxDdsCubeEdge, 0}},
        {"largest_single_level_dxt3.dds",
         kLoads,
         TextureSource::Generated,
         {"DXT3", kDdsFourCcDxt3, kMaxDdsSingleLevelCubeEdge, 1}},
        {"largest_single_level_dxt5.dds",
         kLoads,
         TextureSource::Generated,
         {"DXT5", kDdsFourCcDxt5, kMaxDdsSingleLevelDxt5CubeEdge, 1}},
        {"single_level_dxt5_beyond_bound.dds",
         refused(V::SingleLevelOverBound),
         TextureSource::Generated,
         {"DXT5", kDdsFourCcDxt5, 2 * kMaxDdsSingleLevelDxt5CubeEdge, 1}},
        {"largest_argb.dds", kLoads, TextureSource::Generated, {"A8R8G8B8", 0, 1024, 0}},
        {"edge_beyond_bound.dds",
         refused(V::FacesOverBound),
         TextureSource::Generated,
         {"DXT1", kDdsFourCcDxt1, 2 * kMaxDdsCubeEdge, 1}},
        {"single_level_beyond_bound.dds",
         refused(V::SingleLevelOverBound),
         TextureSource::Generated,
         {"DXT1", kDdsFourCcDxt1, 2 * kMaxDdsSingleLevelCubeEdge, 1}},
        {"file_beyond_bound.dds", refused(V::FileOverBound), TextureSource::Generated, {"A8R8G8B8", 0, 2048, 0}},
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
