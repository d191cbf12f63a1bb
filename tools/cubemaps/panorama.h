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

// Reads path, an OpenEXR or Radiance file told apart by its first bytes.
// False with a one-line reason in error for anything else: a missing or
// truncated file, another format, zero or too large dimensions, texels that
// are not finite numbers. Negative texels (filter ringing) read as zero.
bool LoadPanorama(const std::string& path, Panorama& panorama, std::string& error);

// Bilinear lookup along a unit direction; wraps around in longitude.
Rgb SamplePanorama(const Panorama& panorama, const Vec3& direction);

// The unit direction through the point (u, v) of the image, both in [0, 1]
// from the top left corner.
Vec3 PanoramaDirection(float u, float v);
