// Packing a colour of four float channels into a D3DCOLOR.
#pragma once

#include <cstdint>

struct ColourF {
    float r, g, b, a;
};

// 0xAARRGGBB; each channel clamped to [0, 1] and rounded to 0..255. A NaN
// channel packs as 0.
uint32_t PackColour(const ColourF& colour);
