// The documented points of the tone curve, and what exposure and the
// ceiling do.
#include <gtest/gtest.h>

#include "test_panoramas.h"
#include "tools/cubemaps/tone_curve.h"

namespace {

TEST(ToneCurve, MapsTheDocumentedPoints)
{
    struct Case {
        Rgb radiance;
        float exposure;
        float ceiling;
        uint32_t texel;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 0xFF000000},
        {{0.18f, 0.18f, 0.18f}, 0.0f, 1.0f, 0xFF8D8D8D},  // mid grey: 141
        {{0.09f, 0.09f, 0.09f}, 1.0f, 1.0f, 0xFF8D8D8D},  // one stop up is twice the light
        {{0.72f, 0.72f, 0.72f}, -2.0f, 1.0f, 0xFF8D8D8D},
        {{1.0f, 1.0f, 1.0f}, 0.0f, 1.0f, 0xFFE8E8E8},       // 232
        {{6520.0f, 984.0f, 0.0f}, 0.0f, 1.0f, 0xFFFFFFFF},  // a sun of red and green light: white
        {{16.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 0xFFFFFFFF},      // four stops over: fully white
        // Where the curve's products overflow (about 1e19), and where the
        // exposure takes the light past the largest float: white, not black.
        {{1e20f, 1e20f, 1e20f}, 0.0f, 1.0f, 0xFFFFFFFF},
        {{1e19f, 0.0f, 0.0f}, 16.0f, 1.0f, 0xFFFFFFFF},
        {{3e38f, 3e38f, 0.0f}, 16.0f, 1.0f, 0xFFFFFFFF},
        // Under a ceiling of half, white has half its light (188 of 255, the
        // sRGB code of 0.5) however far past white the light goes...
        {{16.0f, 16.0f, 16.0f}, 0.0f, 0.5f, 0xFFBCBCBC},
        {{1e20f, 0.0f, 1e20f}, 0.0f, 0.5f, 0xFFBCBCBC},
        {{16.0f, 16.0f, 16.0f}, 0.0f, 0.25f, 0xFF898989},
        // ...and so has mid grey (102), which a stop more of exposure takes
        // back to 137, near its 141 without the ceiling.
        {{0.18f, 0.18f, 0.18f}, 0.0f, 0.5f, 0xFF666666},
        {{0.18f, 0.18f, 0.18f}, 1.0f, 0.5f, 0xFF898989},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToneMappedTexel(c.radiance, c.exposure, c.ceiling), c.texel)
            << c.radiance.r << " " << c.exposure << " " << c.ceiling;
}

TEST(ToneCurve, BrighterLightNeverGivesADarkerChannel)
{
    for (float ceiling : {1.0f, 0.3f}) {
        uint32_t previous = ToneMappedTexel({0.0f, 0.0f, 0.0f}, 0.0f, ceiling);
        for (float r = 0.001f; r < 40.0f; r *= 1.05f) {
            const uint32_t texel = ToneMappedTexel({r, 0.3f, 0.05f}, 0.0f, ceiling);
            for (int shift : {16, 8, 0})
                EXPECT_GE(ChannelOf(texel, shift), ChannelOf(previous, shift)) << r << " " << ceiling;
            previous = texel;
        }
    }
}

}  // namespace
