// The glossy and diffuse convolutions of a panorama.
//
// Both maps hold, for each texel direction d, the mean of the radiance L
// around d weighted by a power of the cosine:
//
//     M(d) = integral L(w) max(0, d.w)^n dw / integral max(0, d.w)^n dw
//
// n = 1 is the cosine lobe: M is the irradiance about the normal d divided
// by pi, the light that a white Lambertian surface facing d sends back. Any
// other n is the normalised Phong lobe of shininess n about the reflection
// direction d, (n + 1) / (2 pi) max(0, d.w)^n.
//
// The integral is a sum over the texels of a cube resampled (area filtered)
// from the panorama, each texel's radiance times its solid angle times the
// weight at its centre. The cube is fine enough that about 24 texels span
// the lobe's reach (where the weight falls under 1e-4 of its peak, near the
// horizon for n = 1), but no finer than the panorama itself. Dividing by the
// sum of the weights used (rather than by the integral's closed form) makes
// a constant panorama come out as exactly that constant.
#pragma once

#include <string>

#include "tools/cubemaps/cube_image.h"
#include "tools/cubemaps/panorama.h"

// The panorama is turned by turn first (see panorama.h).
CubeImage ConvolveLobe(const Panorama& panorama, const PanoramaTurn& turn, float exponent, int edge,
                       const std::string& label);
