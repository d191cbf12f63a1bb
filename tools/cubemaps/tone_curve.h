// From linear radiance to the 8-bit texels that the device shows as they
// are (the module draws without shaders and without sRGB conversion).
//
// Each channel is scaled by 2^exposure and passed through the filmic curve
//     f(x) = x (2.51 x + 0.03) / (x (2.43 x + 0.59) + 0.14)
// (Narkowicz's fit of the ACES reference curve: a soft toe, a long shoulder
// that rolls bright skies off instead of clipping them). Light beyond the
// curve's range overexposes to white, as on film: where the brightest
// scaled channel m exceeds 1, the texel is mixed towards white by
// (m - 1) / 15, fully so four stops over (m >= 16), so a sun of pure red
// and green light shows white rather than yellow. Then each channel is
// clamped to [0, 1], scaled by the ceiling, encoded with the sRGB transfer
// function and rounded to 8 bits. Mid grey 0.18 becomes 141 of 255, 1.0
// becomes 232 (with the ceiling at 1).
//
// The ceiling is the light of white as a share of full white. A map that is
// added to another must leave it room: scaling after the curve, rather than
// stopping the exposure down, lets the exposure keep the mid-tones while the
// curve's shoulder rolls the highlights off below the ceiling.
#pragma once

#include <cstdint>

#include "tools/cubemaps/colour.h"

// 0xFFRRGGBB.
uint32_t ToneMappedTexel(Rgb radiance, float exposure, float ceiling);
