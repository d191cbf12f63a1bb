// The procedural surroundings that every map is made from: a sky gradient
// above a hazy horizon, a checkered floor below it, and a few small bright
// light sources placed by a seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "iso/vec3.h"
#include "tools/cubemaps/colour.h"

struct SkyLight {
    Vec3 direction;  // unit, towards the light
    Rgb colour;
};

struct SkyPalette {
    Rgb zenith;
    Rgb horizon;
    Rgb haze;       // the glow along the horizon line
    Rgb floorDark;  // the two checker colours
    Rgb floorLight;
    Rgb light;  // the light sources' colour
};

struct SkyScene {
    SkyPalette palette;
    std::vector<SkyLight> lights;
};

// The palettes by name ("day", "dusk", "night"); false for an unknown name.
bool FindPalette(const std::string& name, SkyPalette& palette);

// Places lightCount lights above the horizon, scattered by seed.
SkyScene MakeSkyScene(const SkyPalette& palette, uint32_t seed, int lightCount);

// Sky, horizon and floor along a unit direction, without the lights.
Rgb Backdrop(const SkyScene& scene, const Vec3& direction);

// The lights along a unit direction: a small disc of discBrightness in a
// wider glow whose width the exponent sets (larger is tighter).
Rgb LightGlow(const SkyScene& scene, const Vec3& direction, float glowExponent, float discBrightness);
