// The colour packing of the frame's clear and the gradient: pure arithmetic,
// built into both test programs.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "render/pack_colour.h"

namespace {

TEST(PackColour, ClampsRoundsAndPacksAsArgb)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        ColourF colour;
        uint32_t packed;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0x00000000},
        {{1, 0.5f, 0, 1}, 0xFFFF8000},
        {{2, -1, 1, 0.999f}, 0xFFFF00FF},         // out of range clamps; 0.999 rounds up
        {{0.001f, 0.002f, 0.5f, 1}, 0xFF000180},  // 0.255 rounds down, 0.51 up
        {{nan, inf, -inf, nan}, 0x0000FF00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackColour(c.colour), c.packed) << std::hex << c.packed;
}

}  // namespace
