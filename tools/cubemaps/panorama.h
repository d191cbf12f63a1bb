// Equirectangular HDR panoramas, read from OpenEXR (.exr) or Radiance (.hdr)
// files, and looked up by direction.
//
// Orientation: the image's centre column looks along +Z, longitude grows to
// the right, so the column a quarter of the width right of the centre looks
// along +X (and the left and right edges along -Z); the top row looks
// straight up (+Y), the bottom row straight down.
#pragma once

#include <string>
#include <vector>

#include "iso/vec3.h"
#include "tools/cubemaps/colour.h"

struct Panorama {
    int width = 0;
    int height = 0;
    std::vector<Rgb> texels;  // linear radiance, row by row from the top
};

// The largest panorama read: 16384 x 8192 texels at most, and no more than
// 8192 x 4096 in all (about 400 MB once decoded), so that a file cannot ask
// for more memory than a desktop has.
constexpr int kMaxPanoramaWidth = 16384;
constexpr int kMaxPanoramaHeight = 8192;
constexpr long long kMaxPanoramaTexels = 8192LL * 4096LL;
// The largest file read, whole, before it is decoded: the largest panorama
// as four 32-bit channels is 512 MiB, and some room is left for layers.
constexpr unsigned long long kMaxPanoramaFileBytes = 1ULL << 30;

// Reads path, an OpenEXR or Radiance file told apart by its first bytes.
// False with a one-line reason in error for anything else: a missing or
// truncated file, a FIFO or a device, another format, zero or too large
// dimensions, an OpenEXR file without colour channels, texels that are not
// finite numbers. Negative texels (filter ringing) read as zero. Bytes of the
// file quoted in error are made printable.
bool LoadPanorama(const std::string& path, Panorama& panorama, std::string& error);

// Which way the panorama is turned before the maps sample it: the maps' +Z
// (ahead) looks yawDegrees right of the panorama's centre column and
// pitchDegrees above its horizon, the yaw taken about the vertical after the
// pitch, so the horizon stays level while only the yaw is given. Zero for
// both keeps the orientation above: --yaw 90 brings the column a quarter of
// the width right of the centre ahead.
struct PanoramaTurn {
    Vec3 x, y, z;  // the panorama's directions that the maps' +X, +Y, +Z look along
};
PanoramaTurn TurnFor(double yawDegrees, double pitchDegrees);
Vec3 Turned(const PanoramaTurn& turn, const Vec3& direction);

// Bilinear lookup along a unit direction; wraps around in longitude.
Rgb SamplePanorama(const Panorama& panorama, const Vec3& direction);

// The unit direction through the point (u, v) of the image, both in [0, 1]
// from the top left corner.
Vec3 PanoramaDirection(float u, float v);
