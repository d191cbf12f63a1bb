/*
 * Loads an equirectangular HDR image and looks up its radiance by direction. LoadPanorama picks a
 * reader from the file's first bytes and hands out an image only after its size and texels have
 * been checked, which the unchecked indexing in Texel relies on. SamplePanorama maps a direction
 * to image coordinates, the reverse of PanoramaDirection, while TurnFor and Turned rotate
 * directions by yaw and pitch.
 */
#include "tools/cubemaps/panorama.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "base/whole_file.h"
#include "tools/cubemaps/panorama_readers.h"

namespace {

constexpr float kPi = 3.14159265f;

enum class FileFormat { openExr, radiance, other };

// Goes by content, so the file's extension plays no part. The size tests come first because a file
// may be shorter than its signature.
FileFormat SniffFormat(const std::string& bytes)
{
    const char exrMagic[4] = {0x76, 0x2f, 0x31, 0x01};
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), exrMagic, 4) == 0)
        return FileFormat::openExr;
    if (bytes.size() >= 2 && bytes[0] == '#' && bytes[1] == '?')
        return FileFormat::radiance;
    return FileFormat::other;
}

// Also changes the image: negative channels become 0. The test for finite values must come first,
// because std::max(0.0f, NaN) yields 0 and would hide the bad texel. In an image 4 wide, index 10
// is reported as (2, 2).
bool CheckTexels(Panorama& panorama, std::string& error)
{
    for (size_t i = 0; i < panorama.texels.size(); ++i) {
        Rgb& texel = panorama.texels[i];
        for (float* channel : {&texel.r, &texel.g, &texel.b}) {
            if (!std::isfinite(*channel)) {
                const size_t column = i % static_cast<size_t>(panorama.width);
                const size_t row = i / static_cast<size_t>(panorama.width);
                error = "texel (" + std::to_string(column) + ", " + std::to_string(row) + ") is not a finite number";
                return false;
            }
            *channel = std::max(0.0f, *channel);
        }
    }
    return true;
}

Rgb Texel(const Panorama& panorama, int column, int row)
{
    return panorama.texels[static_cast<size_t>(row) * panorama.width + column];
}

}  // namespace

// Both sides are tested before the product, which therefore cannot overflow. The area has its own
// limit: 16384 x 8192 passes on each side but has too many texels, while 16384 x 2048 passes.
bool AcceptablePanoramaSize(long long width, long long height, std::string& error)
{
    if (width < 1 || height < 1 || width > kMaxPanoramaWidth || height > kMaxPanoramaHeight ||
        width * height > kMaxPanoramaTexels) {
        error = "panorama size " + std::to_string(width) + " x " + std::to_string(height) +
                " is outside 1 x 1 to 16384 x 8192 (at most 8192 x 4096 texels in all)";
        return false;
    }
    return true;
}

bool LoadPanorama(const std::string& path, Panorama& panorama, std::string& error)
{
    // Emptied at the start and again at the end, so a false result leaves no half-read image
    // behind.
    panorama = Panorama();
    try {
        const WholeFile file = ReadWholeFile(path, kMaxPanoramaFileBytes);
        if (file.status != WholeFileStatus::Ok) {
            error = path + " " + WholeFileProblem(file, kMaxPanoramaFileBytes);
            return false;
        }
        bool read = false;
        switch (SniffFormat(file.bytes)) {
        case FileFormat::openExr: read = ReadOpenExrPanorama(path, file.bytes, panorama, error); break;
        case FileFormat::radiance: read = ReadRadiancePanorama(path, file.bytes, panorama, error); break;
        case FileFormat::other: error = path + " is neither an OpenEXR nor a Radiance HDR image"; return false;
        }
        if (read && panorama.texels.size() != static_cast<size_t>(panorama.width) * panorama.height) {
            error = "the decoder returned no image";
            read = false;
        }
        if (read && CheckTexels(panorama, error))
            return true;
    } catch (const std::bad_alloc&) {
        error = "not enough memory for the panorama";
    }
    panorama = Panorama();
    return false;
}

Vec3 PanoramaDirection(float u, float v)
{
    const float longitude = (u - 0.5f) * 2.0f * kPi;
    const float latitude = (0.5f - v) * kPi;
    const float across = std::cos(latitude);
    return {across * std::sin(longitude), std::sin(latitude), across * std::cos(longitude)};
}

// The result holds the directions to which the X, Y and Z axes are turned. A yaw of 90 with no
// pitch sends +Z to +X and +X to -Z.
PanoramaTurn TurnFor(double yawDegrees, double pitchDegrees)
{
    const double kRadiansPerDegree = 3.14159265358979 / 180.0;
    const double yaw = yawDegrees * kRadiansPerDegree;
    const double pitch = pitchDegrees * kRadiansPerDegree;
    const auto vector = [](double x, double y, double z) {
        return Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    };
    // The pitch turns +Z up towards +Y, then the yaw turns +Z right towards +X.
    return {vector(std::cos(yaw), 0.0, -std::sin(yaw)),
            vector(-std::sin(pitch) * std::sin(yaw), std::cos(pitch), -std::sin(pitch) * std::cos(yaw)),
            vector(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw))};
}

// Sums the turned axes weighted by d's components, so +Z comes out as turn.z.
Vec3 Turned(const PanoramaTurn& turn, const Vec3& d)
{
    return {turn.x.x * d.x + turn.y.x * d.y + turn.z.x * d.z, turn.x.y * d.x + turn.y.y * d.y + turn.z.y * d.z,
            turn.x.z * d.x + turn.y.z * d.y + turn.z.z * d.z};
}

// Blends the four texels around the direction, which must have unit length.
Rgb SamplePanorama(const Panorama& panorama, const Vec3& direction)
{
    const float u = std::atan2(direction.x, direction.z) / (2.0f * kPi) + 0.5f;
    // Rounding can push y just past 1, where asin would return NaN.
    const float v = 0.5f - std::asin(std::min(1.0f, std::max(-1.0f, direction.y))) / kPi;
    // Texel centres lie at half-integers, hence the shift. With a width of 4, u = 0 gives x =
    // -0.5, halfway between columns 3 and 0.
    const float x = u * static_cast<float>(panorama.width) - 0.5f;
    const float y = v * static_cast<float>(panorama.height) - 0.5f;
    const float x0 = std::floor(x);
    const float y0 = std::floor(y);
    const float fx = x - x0;
    const float fy = y - y0;
    // Columns join up at the left and right edges. The remainder of a negative column is negative
    // in C++, so -1 needs the width added. Rows end at the poles and are clamped instead.
    const auto wrap = [&panorama](int column) {
        column %= panorama.width;
        return column < 0 ? column + panorama.width : column;
    };
    const auto clampRow = [&panorama](int row) { return std::min(panorama.height - 1, std::max(0, row)); };
    const int c0 = wrap(static_cast<int>(x0));
    const int c1 = wrap(static_cast<int>(x0) + 1);
    const int r0 = clampRow(static_cast<int>(y0));
    const int r1 = clampRow(static_cast<int>(y0) + 1);
    const Rgb top = Mix(Texel(panorama, c0, r0), Texel(panorama, c1, r0), fx);
    const Rgb bottom = Mix(Texel(panorama, c0, r1), Texel(panorama, c1, r1), fx);
    return Mix(top, bottom, fy);
}
