// Panoramas built in memory for the cube-map tool's tests, each with a
// property that a map of it must show.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/cubemaps/panorama.h"

// Every texel from colour(u, v), with u and v the texel centre's place in
// [0, 1] from the top left.
inline Panorama MakePanorama(int width, int height, const std::function<Rgb(float u, float v)>& colour)
{
    Panorama panorama;
    panorama.width = width;
    panorama.height = height;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            panorama.texels.push_back(colour((column + 0.5f) / width, (row + 0.5f) / height));
    return panorama;
}

inline Panorama ConstantPanorama(Rgb colour)
{
    return MakePanorama(64, 32, [colour](float, float) { return colour; });
}

// Black but for a cap of radiance `radiance` round the zenith, covering the
// top rows down to capRows / height of the image: a cap of half-angle
// pi * capRows / height.
inline Panorama ZenithCapPanorama(int width, int height, int capRows, float radiance)
{
    return MakePanorama(width, height, [=](float, float v) {
        const float r = v * height < capRows ? radiance : 0.0f;
        return Rgb{r, r, r};
    });
}

// Sky above the horizon, ground below it, and a red mark just right of
// the centre column, on the horizon: what the sky box of frame 0 shows.
constexpr Rgb kOrientationSky{0.05f, 0.15f, 0.8f};
constexpr Rgb kOrientationGround{0.3f, 0.15f, 0.05f};
constexpr Rgb kOrientationMark{0.9f, 0.0f, 0.0f};
inline Panorama OrientationPanorama()
{
    return MakePanorama(64, 32, [](float u, float v) {
        // Columns 33 to 35 of 64, rows 13 to 18 of 32: 5.6 to 22.5 degrees
        // right of ahead, 17 degrees either side of the horizon.
        if (u > 33.0f / 64 && u < 36.0f / 64 && v > 13.0f / 32 && v < 19.0f / 32)
            return kOrientationMark;
        return v < 0.5f ? kOrientationSky : kOrientationGround;
    });
}

// The colour turns with the heading all round the horizon, red towards the
// right (+X) and green ahead (+Z), neither behind, over a blue sky and a dark ground:
// the maps that the device test of --yaw compares, turned by the tool and
// by the device.
inline Panorama CompassPanorama()
{
    return MakePanorama(64, 32, [](float u, float v) {
        const Vec3 d = PanoramaDirection(u, v);
        const float across = std::sqrt(d.x * d.x + d.z * d.z);
        return Rgb{0.02f + 0.6f * std::max(0.0f, d.x / across), 0.02f + 0.6f * std::max(0.0f, d.z / across),
                   v < 0.5f ? 0.8f : 0.1f};
    });
}

// A smooth sky with some detail: colour that varies with direction on every
// axis, for seams and compression.
inline Panorama DetailedPanorama()
{
    return MakePanorama(512, 256, [](float u, float v) {
        const Vec3 d = PanoramaDirection(u, v);
        const float ripple = 0.5f + 0.5f * std::sin(9.0f * d.x + 5.0f * d.y) * std::cos(7.0f * d.z);
        return Rgb{0.4f + 0.4f * d.x + 0.2f * ripple, 0.3f + 0.3f * d.y + 0.3f * ripple,
                   0.5f - 0.3f * d.z + 0.2f * ripple * ripple};
    });
}

// Colour linear in the direction: neighbouring texels of a 128-texel face
// differ by a level or two, so any larger step at a face's edge is a seam.
inline Panorama SmoothPanorama()
{
    return MakePanorama(256, 128, [](float u, float v) {
        const Vec3 d = PanoramaDirection(u, v);
        return Rgb{0.5f + 0.4f * d.x, 0.5f + 0.4f * d.y, 0.5f + 0.4f * d.z};
    });
}

// 0xAARRGGBB channel (16 red, 8 green, 0 blue).
inline int ChannelOf(uint32_t texel, int shift)
{
    return static_cast<int>((texel >> shift) & 0xFF);
}
