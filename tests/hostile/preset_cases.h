// The hostile preset corpus and what loading each file must leave: the
// defaults, changed only as each row says. Shared by the native loader
// tests and the Wine runs on a real device.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/hostile/large_presets.h"
#include "tests/hostile/preset_outcome.h"
#include "tests/hostile/scratch_addon.h"

// clang-format off
enum class PresetClass {
    NothingUsable,    // unreadable, or no "screensaver" element: the defaults stay
    BrokenStructure,  // unclosed, truncated, odd markup: the keys that can be found count
    NameLimits,       // tag names beyond 31 bytes match nothing and end no search
    TextLimits,       // texts beyond 1023 bytes count as a missing key
    Numbers,          // NaN, infinities, float overflow, colour channels out of range
    Counts,           // "numblobs" and "smoothness" at and past their limits
    BlendStyles,      // stage operations Direct3D 9 does not define
    TextureNames,     // names that would leave the textures directory or open a device are ignored
    Large,            // 10 MB, 100 000 nested elements, 350 000 elements reading one or two long texts, a ladder of levels
};
// clang-format on

enum class PresetSource {
    Corpus,            // tests/hostile/presets/<file>
    TenMegabytes,      // made by TenMegabytePreset()
    DeeplyNested,      // made by DeeplyNestedPreset()
    SharedText,        // made by SharedTextPreset()
    AlternatingTexts,  // made by AlternatingTextsPreset()
    LevelLadder,       // made by LevelLadderPreset()
    DirectoryInPlace,  // a directory named <file>
};

struct PresetCase {
    const char* file;
    PresetClass kind;
    void (*expect)(PresetOutcome&);  // turns the defaults into the expected outcome
    PresetSource source = PresetSource::Corpus;
};

namespace hostile_detail {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// Every float key, vector and blob component holds value; integers read
// only the leading digits, colours only the channels that start with one.
inline void EveryNumericKey(PresetOutcome& o, float value, int32_t integer, uint32_t colour)
{
    o.fov = o.aspectRatio = o.globalSpeed = o.moveScale = o.threshold = value;
    SetWholeVector(o.worldRotation, value);
    for (BlobParams& blob : o.blobs)
        SetWholeBlob(blob, value);
    o.blobCount = integer;
    SetResolution(o, integer);
    o.blendStyle = integer;
    o.bgTopColour = o.bgBottomColour = colour;
}

// What LongBlobText(x) reads as.
inline BlobParams LongBlob(float x)
{
    return {{x, 0.5f, 0.5f}, 0.25f, {1.0f, 2.0f, 3.0f}};
}

inline void Counts(PresetOutcome& o, int32_t blobCount, int32_t resolution)
{
    o.blobCount = blobCount;
    SetResolution(o, resolution);
}

}  // namespace hostile_detail

inline const std::vector<PresetCase>& PresetCases()
{
    using namespace hostile_detail;
    // clang-format off
    static const std::vector<PresetCase> cases = {
        {"empty.xml", PresetClass::NothingUsable, [](PresetOutcome&) {}},
        {"whitespace_only.xml", PresetClass::NothingUsable, [](PresetOutcome&) {}},
        {"lone_lt.xml", PresetClass::NothingUsable, [](PresetOutcome&) {}},
        {"lt_without_gt.xml", PresetClass::NothingUsable, [](PresetOutcome&) {}},
        {"binary_garbage.xml", PresetClass::NothingUsable, [](PresetOutcome&) {}},
        {"utf16le_bom.xml", PresetClass::NothingUsable, [](PresetOutcome&) {}},
        {"utf16be_bom.xml", PresetClass::NothingUsable, [](PresetOutcome&) {}},
        {"xscreensaver_only.xml", PresetClass::NothingUsable, [](PresetOutcome&) {}},
        {"folder.xml", PresetClass::NothingUsable, [](PresetOutcome&) {}, PresetSource::DirectoryInPlace},

        {"truncated_mid_tag.xml", PresetClass::BrokenStructure,
         [](PresetOutcome& o) { o.fov = 60.0f; o.moveScale = 0.5f; }},
        // The value runs to the end of the file: an empty text, read as 0.
        {"truncated_mid_value.xml", PresetClass::BrokenStructure,
         [](PresetOutcome& o) { o.fov = 60.0f; o.aspectRatio = 0.0f; }},
        // Each text ends at the next '<'; the last has none and is empty.
        {"unclosed_elements.xml", PresetClass::BrokenStructure,
         [](PresetOutcome& o) { o.fov = 60.0f; o.aspectRatio = 2.0f; o.threshold = 0.0f; }},
        {"xscreensaver_ends_search.xml", PresetClass::BrokenStructure,
         [](PresetOutcome& o) { o.aspectRatio = 2.0f; }},
        // A '>' in an attribute value ends the tag: the text starts after it.
        {"attribute_gt.xml", PresetClass::BrokenStructure,
         [](PresetOutcome& o) { o.fov = 0.0f; o.moveScale = 0.7f; }},
        {"nested_comments.xml", PresetClass::BrokenStructure,
         [](PresetOutcome& o) { o.fov = 60.0f; o.aspectRatio = 2.0f; }},
        {"key_without_text.xml", PresetClass::BrokenStructure, [](PresetOutcome& o) { o.aspectRatio = 2.0f; }},
        {"embedded_nul.xml", PresetClass::BrokenStructure, [](PresetOutcome& o) { o.fov = 60.0f; }},

        {"long_element_name.xml", PresetClass::NameLimits, [](PresetOutcome& o) { o.fov = 60.0f; }},
        {"long_key_prefix.xml", PresetClass::NameLimits, [](PresetOutcome& o) { o.fov = 60.0f; }},
        // "fov" and 40 NULs: a truncated copy would read as "fov".
        {"name_matches_after_truncation.xml", PresetClass::NameLimits,
         [](PresetOutcome& o) { o.aspectRatio = 2.0f; }},
        {"name_31_and_32_bytes.xml", PresetClass::NameLimits, [](PresetOutcome& o) { o.fov = 60.0f; }},
        {"long_screensaver_name.xml", PresetClass::NameLimits, [](PresetOutcome&) {}},

        {"long_text_digits.xml", PresetClass::TextLimits, [](PresetOutcome& o) { o.aspectRatio = 2.0f; }},
        {"long_text_spaces.xml", PresetClass::TextLimits, [](PresetOutcome& o) { o.aspectRatio = 2.0f; }},
        {"text_1023_and_1024_bytes.xml", PresetClass::TextLimits, [](PresetOutcome& o) { o.aspectRatio = 2.0f; }},
        {"long_texture_name.xml", PresetClass::TextLimits,
         [](PresetOutcome& o) { o.cubeMap = std::string(1000, 'a') + ".dds"; }},

        {"nonfinite_nan.xml", PresetClass::Numbers,
         [](PresetOutcome& o) { EveryNumericKey(o, std::numeric_limits<float>::quiet_NaN(), 0, 0xFF000000u); }},
        {"nonfinite_inf.xml", PresetClass::Numbers, [](PresetOutcome& o) { EveryNumericKey(o, kInf, 0, 0xFF000000u); }},
        {"nonfinite_neginf.xml", PresetClass::Numbers,
         [](PresetOutcome& o) { EveryNumericKey(o, -kInf, 0, 0xFF000000u); }},
        // Beyond float range: +inf; as an integer only the leading 1 is read.
        {"nonfinite_1e39.xml", PresetClass::Numbers, [](PresetOutcome& o) { EveryNumericKey(o, kInf, 1, 0xFF010000u); }},
        {"colours_wrap.xml", PresetClass::Numbers,
         [](PresetOutcome& o) { o.bgTopColour = 0xFF2CFF00u; o.bgBottomColour = 0xFFFF0001u; }},

        // More than five blobs are held at five, a resolution above 128 at
        // 128, numbers beyond int32 at its limits; the rest pass unchanged.
        {"counts_minus_1.xml", PresetClass::Counts, [](PresetOutcome& o) { Counts(o, -1, -1); }},
        {"counts_0.xml", PresetClass::Counts, [](PresetOutcome& o) { Counts(o, 0, 0); }},
        {"counts_6.xml", PresetClass::Counts, [](PresetOutcome& o) { Counts(o, 5, 6); }},
        {"counts_100000.xml", PresetClass::Counts, [](PresetOutcome& o) { Counts(o, 5, 128); }},
        {"counts_int_max.xml", PresetClass::Counts, [](PresetOutcome& o) { Counts(o, 5, 128); }},
        {"counts_int_min.xml", PresetClass::Counts, [](PresetOutcome& o) { Counts(o, kIntMin, kIntMin); }},
        {"counts_99999999999.xml", PresetClass::Counts, [](PresetOutcome& o) { Counts(o, 5, 128); }},

        // Kept as read; the device must still only ever see a defined operation.
        {"blendstyle_0.xml", PresetClass::BlendStyles, [](PresetOutcome& o) { o.blendStyle = 0; }},
        {"blendstyle_minus_1.xml", PresetClass::BlendStyles, [](PresetOutcome& o) { o.blendStyle = -1; }},
        {"blendstyle_27.xml", PresetClass::BlendStyles, [](PresetOutcome& o) { o.blendStyle = 27; }},
        {"blendstyle_int_max.xml", PresetClass::BlendStyles, [](PresetOutcome& o) { o.blendStyle = kIntMax; }},
        {"blendstyle_int_min.xml", PresetClass::BlendStyles, [](PresetOutcome& o) { o.blendStyle = kIntMin; }},

        {"texture_dotdot.xml", PresetClass::TextureNames, [](PresetOutcome&) {}},
        {"texture_backslash_dotdot.xml", PresetClass::TextureNames, [](PresetOutcome&) {}},
        {"texture_absolute.xml", PresetClass::TextureNames, [](PresetOutcome&) {}},
        {"texture_scheme.xml", PresetClass::TextureNames, [](PresetOutcome&) {}},
        {"texture_drive_relative.xml", PresetClass::TextureNames, [](PresetOutcome&) {}},
        {"texture_allowed_names.xml", PresetClass::TextureNames,
         [](PresetOutcome& o) { o.cubeMap = "sub/cube.dds"; o.diffuseMap = "cube..dds"; o.specularMap = "...dds"; }},
        {"texture_devices.xml", PresetClass::TextureNames, [](PresetOutcome&) {}},
        {"texture_devices_extension.xml", PresetClass::TextureNames, [](PresetOutcome&) {}},
        {"texture_blank_and_forbidden.xml", PresetClass::TextureNames, [](PresetOutcome&) {}},

        {"large_10mb.xml", PresetClass::Large, [](PresetOutcome& o) { o.fov = 50.0f; o.aspectRatio = 1.5f; },
         PresetSource::TenMegabytes},
        {"nested_100000.xml", PresetClass::Large, [](PresetOutcome& o) { o.fov = 70.0f; }, PresetSource::DeeplyNested},
        {"shared_text_350000.xml", PresetClass::Large, [](PresetOutcome& o) { o.blobs[0] = LongBlob(0.4f); },
         PresetSource::SharedText},
        {"alternating_texts_350000.xml", PresetClass::Large, [](PresetOutcome& o) { o.blobs[0] = LongBlob(0.6f); },
         PresetSource::AlternatingTexts},
        {"level_ladder_600000.xml", PresetClass::Large, [](PresetOutcome& o) { o.aspectRatio = 2.0f; },
         PresetSource::LevelLadder},
    };
    // clang-format on
    return cases;
}

inline std::vector<PresetCase> PresetCasesOf(PresetClass kind)
{
    std::vector<PresetCase> selected;
    for (const PresetCase& c : PresetCases())
        if (c.kind == kind)
            selected.push_back(c);
    return selected;
}

// The file's bytes, read from the corpus or made on the spot; empty for a
// directory in place.
inline std::string PresetBytes(const PresetCase& c, const std::string& corpusDir)
{
    switch (c.source) {
    case PresetSource::Corpus: return ReadWholeFile(std::filesystem::path(corpusDir) / c.file);
    case PresetSource::TenMegabytes: return TenMegabytePreset();
    case PresetSource::DeeplyNested: return DeeplyNestedPreset();
    case PresetSource::SharedText: return SharedTextPreset();
    case PresetSource::AlternatingTexts: return AlternatingTextsPreset();
    case PresetSource::LevelLadder: return LevelLadderPreset();
    case PresetSource::DirectoryInPlace: return std::string();
    }
    return std::string();
}

inline void AddPreset(ScratchAddon& addon, const PresetCase& c, const std::string& corpusDir)
{
    if (c.source == PresetSource::DirectoryInPlace)
        addon.AddPresetDirectory(c.file);
    else
        addon.AddPreset(c.file, PresetBytes(c, corpusDir));
}

// Installs the case as the add-on's only preset.
inline void InstallPreset(ScratchAddon& addon, const PresetCase& c, const std::string& corpusDir)
{
    addon.ClearPresets();
    AddPreset(addon, c, corpusDir);
}
