/*
 * Applies one key's text to the module, then parses the same text again to find where the two
 * part. CheckKeyText chooses by the key's kind: the value it reports mostly comes from what the
 * module now holds, while the warnings come from the second parse through the small Check helpers.
 * Those helpers append to one KeyFinding, so a single text can gather several warnings, in the
 * order the checks run.
 */
#include "tools/preset_lint/lint_values.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "iso/iso_surface.h"
#include "presets/blend_styles.h"
#include "presets/preset_values.h"
#include "presets/xml_scan.h"
#include "tools/preset_lint/lint_textures.h"

namespace {

// Arguments that the format does not use are ignored, so one helper serves formats of one to three
// doubles.
std::string Format(const char* format, double a, double b = 0, double c = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

std::string Numbers(const float* values, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? " " : "") + Format("%g", values[i]);
    return out;
}

// True for an empty text too, so a value that ends right after its number gives no warning.
bool OnlyWhitespace(const char* text)
{
    for (; *text; ++text)
        if (!IsXmlWhitespace(static_cast<unsigned char>(*text)))
            return false;
    return true;
}

// The size is tested first because an empty text has no last character to look at.
bool EndsInWhitespace(const char* text)
{
    const size_t size = std::strlen(text);
    return size > 0 && IsXmlWhitespace(static_cast<unsigned char>(text[size - 1]));
}

void CheckRest(const char* rest, KeyFinding& finding)
{
    if (!OnlyWhitespace(rest))
        finding.warnings.push_back("trailing text \"" + std::string(rest) + "\" is ignored");
}

void CheckCount(int read, int expected, KeyFinding& finding)
{
    if (read < expected)
        finding.warnings.push_back("holds " + std::to_string(read) + " of " + std::to_string(expected) +
                                   " numbers; the missing ones read as 0");
}

// The buffer holds seven floats, so expected must not be larger; the callers pass 3 for a vector
// and 7 for a blob.
void CheckNumbers(const char* text, int expected, KeyFinding& finding)
{
    float values[7] = {};
    const char* end = text;
    const int read = ReadFloats(text, values, expected, &end);
    CheckCount(read, expected, finding);
    CheckRest(end, finding);
}

void CheckColour(const char* text, KeyFinding& finding)
{
    int32_t rgb[3] = {};
    const char* end = text;
    const int read = ReadIntegers(text, rgb, 3, &end);
    CheckCount(read, 3, finding);
    // Looks only at the channels that were read; missing ones are reported by the count. For
    // example, 300 is reported as keeping 44 and -1 as keeping 255.
    for (int i = 0; i < read; ++i)
        if (rgb[i] < 0 || rgb[i] > 255)
            finding.warnings.push_back("channel " + std::to_string(rgb[i]) +
                                       " is outside 0..255 and keeps its low 8 bits (" + std::to_string(rgb[i] & 255) +
                                       ")");
    CheckRest(end, finding);
}

// Integers the module holds at a capacity, draws as another value, or that
// leave nothing to draw.
void CheckLimits(int key, int32_t read, int32_t stored, KeyFinding& finding)
{
    // The tests below use the number as written, not the stored one, so a text can be reported
    // both as held at another value and for what that number means.
    if (stored != read)
        finding.warnings.push_back("is held at " + std::to_string(stored));
    if (key == kKeyNumBlobs && read <= 0)
        finding.warnings.push_back("no metaball is drawn");
    if (key == kKeySmoothness && read <= 0)
        finding.warnings.push_back("the mesh is empty");
    if (key == kKeyBlendStyle && !IsDefinedBlendStyle(read))
        finding.warnings.push_back("is no Direct3D 9 texture operation (1 to " + std::to_string(kLastBlendStyle) +
                                   "): the module draws 1 (" + BlendStyleName(kBlendStyleDisable) + ") instead");
}

// Angles and ratios that leave the projection without a picture.
void CheckProjection(int key, float value, KeyFinding& finding)
{
    // Written as a negated range so that NaN, which fails every comparison, is warned about as
    // well.
    if (key == kKeyFov && !(value > 0.0f && value < 180.0f))
        finding.warnings.push_back(
            "is no field of view (more than 0 and less than 180 degrees): the picture "
            "is empty or upside down");
    // Infinity passes the comparison with 0, so it needs the test of its own.
    if (key == kKeyAspectRatio && !(value > 0.0f && std::isfinite(value)))
        finding.warnings.push_back("is no aspect ratio (a positive number): the picture is empty or mirrored");
}

// Any key other than the first two gets the specular path, so call this for texture keys only.
const std::string& TexturePath(const ModuleState& module, int key)
{
    if (key == kKeyCubeMap)
        return module.scene.cubeMapPath;
    if (key == kKeyDiffuseCubeMap)
        return module.scene.diffuseMapPath;
    return module.scene.specularMapPath;
}

}  // namespace

KeyFinding CheckKeyText(ModuleState& module, int key, const char* text, const std::string& texturesDir)
{
    // Must come before the values are read below, since they are taken from the module after the
    // change. The module keeps the new value when this returns.
    ApplyPresetKey(PresetTargetOf(module), key, text);
    const SceneParams& scene = module.scene;
    const Blobby& blobby = *module.blobby;
    KeyFinding finding;
    const char* end = text;
    // The key indexes the table unchecked, so it must be a valid index.
    switch (kPresetKeys[key].kind) {
    case PresetValueKind::Float: {
        const float value = ParseFloat(text, &end);
        finding.value = Format("%g", value);
        // An end still at the start of the text means that nothing was parsed. With "abc" both
        // this warning and the one about trailing text appear.
        if (end == text)
            finding.warnings.push_back("holds no number; reads as 0");
        CheckRest(end, finding);
        CheckProjection(key, value, finding);
        break;
    }
    case PresetValueKind::Integer: {
        const int32_t read = ParseInt(text, &end);
        if (end == text)
            finding.warnings.push_back("holds no number; reads as 0");
        CheckRest(end, finding);
        // An integer key that is neither of the two named here is taken to be the blend style; a
        // new integer key needs its own case.
        const int32_t stored = key == kKeyNumBlobs     ? blobby.blobCount
                               : key == kKeySmoothness ? blobby.resolution
                                                       : scene.blendStyle;
        finding.value = std::to_string(stored);
        CheckLimits(key, read, stored, finding);
        break;
    }
    case PresetValueKind::Flag:
        finding.value = ParseFlag(text) ? "true" : "false";
        if (!ParseFlag(text) && !EqualsIgnoringCase(text, "false"))
            finding.warnings.push_back("is neither true nor false; reads as false");
        break;
    case PresetValueKind::Colour: {
        const uint32_t colour = key == kKeyBgTopColour ? scene.bgTopColour : scene.bgBottomColour;
        char packed[16];
        // The text takes ten characters and the terminator, which fits the sixteen bytes.
        std::snprintf(packed, sizeof packed, "0x%08X", static_cast<unsigned>(colour));
        finding.value = packed;
        CheckColour(text, finding);
        break;
    }
    case PresetValueKind::Vector: {
        const Vec3& v = scene.worldRotation;
        const float values[3] = {v.x, v.y, v.z};
        finding.value = Numbers(values, 3);
        CheckNumbers(text, 3, finding);
        break;
    }
    case PresetValueKind::Blob: {
        // Relies on the blob keys being consecutive and in the order of the array: kKeyBlob1 + 2
        // reads blobs[2].
        const BlobParams& b = blobby.blobs[key - kKeyBlob1];
        const float values[7] = {b.position.x, b.position.y, b.position.z, b.strength, b.speed.x, b.speed.y, b.speed.z};
        finding.value = Numbers(values, 7);
        CheckNumbers(text, 7, finding);
        break;
    }
    case PresetValueKind::Texture:
        finding.value = TexturePath(module, key);
        // Tested before the file is looked up, so the whitespace is named as the cause rather than
        // a missing file.
        if (EndsInWhitespace(text))
            finding.warnings.push_back("ends in whitespace, which is part of the file name");
        else if (const std::string problem = TextureProblem(text, texturesDir); !problem.empty())
            finding.warnings.push_back(problem);
        break;
    }
    return finding;
}
