/*
 * Builds a scene from a palette and a seed, then gives its light by direction in two separate
 * parts, the backdrop and the lights' glow. Both lookups only read the scene and rely on unit
 * directions.
 */
#include "tools/cubemaps/sky_scene.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "tools/cubemaps/vector_math.h"

bool FindPalette(const std::string& name, SkyPalette& palette)
{
    // The colours follow the field order of SkyPalette, so reordering its fields would silently
    // swap them.
    if (name == "day")
        palette = {{0.16f, 0.34f, 0.78f}, {0.62f, 0.76f, 0.94f}, {0.95f, 0.93f, 0.86f},
                   {0.20f, 0.19f, 0.18f}, {0.42f, 0.40f, 0.37f}, {1.0f, 0.96f, 0.88f}};
    else if (name == "dusk")
        palette = {{0.10f, 0.08f, 0.30f}, {0.85f, 0.42f, 0.30f}, {1.0f, 0.72f, 0.40f},
                   {0.12f, 0.08f, 0.10f}, {0.30f, 0.20f, 0.20f}, {1.0f, 0.80f, 0.55f}};
    else if (name == "night")
        palette = {{0.01f, 0.01f, 0.05f}, {0.06f, 0.08f, 0.18f}, {0.20f, 0.24f, 0.40f},
                   {0.03f, 0.03f, 0.04f}, {0.08f, 0.08f, 0.10f}, {0.80f, 0.88f, 1.0f}};
    else
        return false;
    return true;
}

SkyScene MakeSkyScene(const SkyPalette& palette, uint32_t seed, int lightCount)
{
    SkyScene scene{palette, {}};
    // mt19937's raw output is fixed by the standard, so a seed gives the
    // same lights with every library.
    std::mt19937 random(seed);
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1; all 32
    // could round up to it.
    const auto unit = [&random] { return static_cast<float>(random() >> 8) / 16777216.0f; };
    for (int i = 0; i < lightCount; ++i) {
        // Separate statements fix the order of the two draws, which a seed's layout depends on.
        const float azimuth = 6.2831853f * unit();
        const float elevation = 0.15f + 0.9f * unit();  // radians above the horizon
        const float across = std::cos(elevation);
        scene.lights.push_back(
            {{across * std::cos(azimuth), std::sin(elevation), across * std::sin(azimuth)}, palette.light});
    }
    return scene;
}

Rgb Backdrop(const SkyScene& scene, const Vec3& direction)
{
    const SkyPalette& palette = scene.palette;
    const float up = direction.y;
    Rgb colour;
    if (up >= 0.0f) {
        colour = Mix(palette.horizon, palette.zenith, std::pow(up, 0.6f));
    } else {
        // The floor is the plane y = -1, checkered in squares of half a unit,
        // fading into the haze towards the horizon.
        const float reach = 1.0f / -up;
        // The ray is stretched to y = -1: (0.6, -0.8, 0) has reach 1.25 and lands at x = 0.75, so
        // cellX is 1, cellZ is 0 and the odd sum picks floorLight. Floor, unlike truncation, keeps
        // the squares on either side of zero distinct.
        const long cellX = static_cast<long>(std::floor(direction.x * reach * 2.0f));
        const long cellZ = static_cast<long>(std::floor(direction.z * reach * 2.0f));
        const Rgb checker = ((cellX + cellZ) & 1) ? palette.floorLight : palette.floorDark;
        // The checker has full strength from up = -0.25 downwards.
        colour = Mix(palette.haze * 0.6f, checker, std::min(1.0f, -up * 4.0f));
    }
    // Symmetric about the horizon: the haze's share is 0.8 at up = 0 and about 0.04 at 0.1 either
    // way.
    const float band = std::exp(-std::fabs(up) * 30.0f);
    return Mix(colour, palette.haze, band * 0.8f);
}

Rgb LightGlow(const SkyScene& scene, const Vec3& direction, float glowExponent, float discBrightness)
{
    Rgb sum{0.0f, 0.0f, 0.0f};
    for (const SkyLight& light : scene.lights) {
        const float facing = Dot(direction, light.direction);
        // Lights behind are skipped, which also keeps pow from a negative base.
        if (facing <= 0.0f)
            continue;
        // A cosine of 0.9985 is a disc of about 3.1 degrees radius.
        const float disc = facing > 0.9985f ? discBrightness : 0.0f;
        sum = sum + light.colour * (disc + 1.2f * std::pow(facing, glowExponent));
    }
    return sum;
}
