// The preset keys and the conversions of their texts. The loader applies
// them; preset-lint reads the same table and the same readers to tell which
// texts a conversion does not fully use.
#pragma once

#include <cstdint>

#include "iso/blobby.h"
#include "presets/safe_names.h"

enum class PresetValueKind { Float, Integer, Flag, Colour, Vector, Texture, Blob };

struct PresetKey {
    const char* name;
    PresetValueKind kind;
};

// clang-format off
enum PresetKeyIndex {
    kKeyFov, kKeyAspectRatio, kKeyShowCube, kKeyBgTopColour, kKeyBgBottomColour,
    kKeyGlobalSpeed, kKeyWorldRotation, kKeyNumBlobs, kKeyCubeMap, kKeyDiffuseCubeMap,
    kKeySpecularCubeMap, kKeyBlendStyle, kKeyMoveScale, kKeySmoothness, kKeyBlobbiness,
    kKeyBlob1, kKeyBlob2, kKeyBlob3, kKeyBlob4, kKeyBlob5,
    kPresetKeyCount
};
// clang-format on

// In the order the loader applies them to each "screensaver" element.
extern const PresetKey kPresetKeys[kPresetKeyCount];

// `atof`, stored as a float. end, when given, receives where reading stopped.
float ParseFloat(const char* text, const char** end = nullptr);
// `atoi`, with numbers beyond the int32 range held at its limits, where the C
// library would leave the result undefined.
int32_t ParseInt(const char* text, const char** end = nullptr);
// True exactly when the text is "true" ignoring case.
bool ParseFlag(const char* text);

// Read up to count numbers as the formats "%f %f ..." / "%d %d ..." do and
// return how many were read; end receives where reading stopped. Integers
// beyond the int32 range are held at its limits.
int ReadFloats(const char* text, float* out, int count, const char** end);
int ReadIntegers(const char* text, int32_t* out, int count, const char** end);

// Every component is written; those the text does not supply are 0, as a
// single number without digits reads as 0.
void ParseVector3(Vec3& target, const char* text);
// 0xFF000000 | r << 16 | g << 8 | b, each channel its number's low 8 bits.
void ParseColour(uint32_t& target, const char* text);
void ParseBlob(BlobParams& target, const char* text);
