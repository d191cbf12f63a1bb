/*
 * Turns preset texts into numbers, flags, vectors, colours and blob parameters, keeping no state
 * between calls. ParseVector3 and ParseBlob go through ReadFloats, ParseColour through
 * ReadIntegers; both readers stop at the first number that fails, and these callers ignore the
 * count because their zeroed arrays already cover what is missing. Float texts follow the C
 * locale's decimal point.
 */
#include "presets/preset_values.h"

#include <cstdio>
#include <cstdlib>

#include "presets/xml_scan.h"

// Entries must stay in PresetKeyIndex order, since kKeyFov and the rest index this table.
const PresetKey kPresetKeys[kPresetKeyCount] = {
    {"fov", PresetValueKind::Float},
    {"aspectratio", PresetValueKind::Float},
    {"showcube", PresetValueKind::Flag},
    {"bgtopcolor", PresetValueKind::Colour},
    {"bgbottomcolor", PresetValueKind::Colour},
    {"globalspeed", PresetValueKind::Float},
    {"worldrot", PresetValueKind::Vector},
    {"numblobs", PresetValueKind::Integer},
    {"cubemap", PresetValueKind::Texture},
    {"diffusecubemap", PresetValueKind::Texture},
    {"specularcubemap", PresetValueKind::Texture},
    {"blendstyle", PresetValueKind::Integer},
    {"movescale", PresetValueKind::Float},
    {"smoothness", PresetValueKind::Integer},
    {"blobbiness", PresetValueKind::Float},
    {"blob1", PresetValueKind::Blob},
    {"blob2", PresetValueKind::Blob},
    {"blob3", PresetValueKind::Blob},
    {"blob4", PresetValueKind::Blob},
    {"blob5", PresetValueKind::Blob},
};

namespace {

// strtol's syntax (which is %d's), the value held inside int32.
bool ReadInteger(const char* text, int32_t& out, const char** end)
{
    char* stop = nullptr;
    const long long value = std::strtoll(text, &stop, 10);
    *end = stop;
    if (stop == text)
        return false;
    // strtoll saturates at the long long limits, so even a 30-digit number arrives with its sign
    // intact and ends at INT32_MAX or INT32_MIN.
    out = value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
    return true;
}

}  // namespace

float ParseFloat(const char* text, const char** end)
{
    char* stop = nullptr;
    const double value = std::strtod(text, &stop);
    if (end != nullptr)
        *end = stop;
    return static_cast<float>(value);
}

int32_t ParseInt(const char* text, const char** end)
{
    int32_t value = 0;
    const char* stop = text;
    // Without digits value keeps its 0 and stop returns to text, so the result can be ignored.
    ReadInteger(text, value, &stop);
    if (end != nullptr)
        *end = stop;
    return value;
}

bool ParseFlag(const char* text)
{
    return EqualsIgnoringCase(text, "true");
}

int ReadFloats(const char* text, float* out, int count, const char** end)
{
    // One "%f" at a time is the same scan as one "%f %f %f": %f skips
    // leading whitespace itself, so the spaces of the format add nothing.
    const char* cursor = text;
    int read = 0;
    for (; read < count; ++read) {
        int used = 0;
        // %n is not counted in the return value, so 1 means a float was read; used then includes
        // the leading whitespace skipped.
        if (std::sscanf(cursor, "%f%n", &out[read], &used) != 1)
            break;
        cursor += used;
    }
    *end = cursor;
    return read;
}

int ReadIntegers(const char* text, int32_t* out, int count, const char** end)
{
    const char* cursor = text;
    int read = 0;
    // A failed read sets cursor back to where that read began, so end stays just after the last
    // good number.
    for (; read < count && ReadInteger(cursor, out[read], &cursor); ++read) {
    }
    *end = cursor;
    return read;
}

void ParseVector3(Vec3& target, const char* text)
{
    float values[3] = {};
    const char* end = nullptr;
    ReadFloats(text, values, 3, &end);
    target = {values[0], values[1], values[2]};
}

void ParseColour(uint32_t& target, const char* text)
{
    int32_t rgb[3] = {};
    const char* end = nullptr;
    ReadIntegers(text, rgb, 3, &end);
    auto channel = [](int32_t value) { return static_cast<uint32_t>(value) & 255u; };
    // Channels wrap rather than clamp: "300 -1 16" gives 44, 255 and 16, hence 0xFF2CFF10.
    target = 0xFF000000u | channel(rgb[0]) << 16 | channel(rgb[1]) << 8 | channel(rgb[2]);
}

void ParseBlob(BlobParams& target, const char* text)
{
    float v[7] = {};
    const char* end = nullptr;
    ReadFloats(text, v, 7, &end);
    target = {{v[0], v[1], v[2]}, v[3], {v[4], v[5], v[6]}};
}
