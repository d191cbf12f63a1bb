// The three kinds of map made from a panorama (see map_kinds.h for the
// kinds), tone mapped to 8 bits.
#pragma once

#include "tools/cubemaps/colour.h"
#include "tools/cubemaps/dds_cube_writer.h"
#include "tools/cubemaps/map_kinds.h"
#include "tools/cubemaps/panorama.h"

struct PanoramaMapSettings {
    MapKind kind = MapKind::environment;
    int edge = 128;
    bool mips = false;           // the full chain down to 1 x 1, else one level
    float exposure = 0.0f;       // EV: radiance is scaled by 2^exposure before the tone curve
    float ceiling = 1.0f;        // white's light as a share of full white, after the curve
    Rgb tint{1.0f, 1.0f, 1.0f};  // diffuse and specular: the surface's albedo, 0..1
    float shininess = 64.0f;     // specular: the Phong exponent
    float yaw = 0.0f;            // degrees: the panorama turned first, see PanoramaTurn
    float pitch = 0.0f;
};

// environment: the panorama area-filtered onto the faces. diffuse: its
// cosine convolution, specular: its normalised Phong convolution (see
// lobe_convolution.h), both times the tint. Every mip level is the mean of
// the finest level over its texels' areas; all levels go through
// ToneMappedTexel at the end, so a constant panorama gives the same texels
// in all three kinds (with a white tint).
CubeLevels MakePanoramaMap(const Panorama& panorama, const PanoramaMapSettings& settings);
