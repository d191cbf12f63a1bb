// The documented points of the tone curve, and what exposure does.
#include <gtest/gtest.h>

#include "test_panoramas.h"
#include "tools/cubemaps/tone_curve.h"

namespace {

TEST(ToneCurve, MapsTheDocumentedPoints)
{
    struct Case {
        Rgb radiance;
        float exposure;
        uint32_t texel;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0f, 0xFF000000},
        {{0.18f, 0.18f, 0.18f}, 0.0f, 0xFF8D8D8D},  // mid grey: 141
        {{0.09f, 0.09f, 0.09f}, 1.0f, 0xFF8D8D8D},  // one stop up is twice the light
        {{0.72f, 0.72f, 0.72f}, -2.0f, 0xFF8D8D8D},
        {{1.0f, 1.0f, 1.0f}, 0.0f, 0xFFE8E8E8},       // 232
        {{6520.0f, 984.0f, 0.0f}, 0.0f, 0xFFFFFFFF},  // a sun of red and green light: white
        {{16.0f, 0.0f, 0.0f}, 0.0f, 0xFFFFFFFF},      // four stops over: fully white
        // Where the curve's products overflow (about 1e19), and where the
        // exposure takes the light past the largest float: white, not black.
        {{1e20f, 1e20f, 1e20f}, 0.0f, 0xFFFFFFFF},
        {{1e19f, 0.0f, 0.0f}, 16.0f, 0xFFFFFFFF},
        {{3e38f, 3e38f, 0.0f}, 16.0f, 0xFFFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToneMappedTexel(c.radiance, c.exposure), c.texel) << c.radiance.r << " " << c.exposure;
}

TEST(ToneCurve, BrighterLightNeverGivesADarkerChannel)
{
    uint32_t previous = ToneMappedTexel({0.0f, 0.0f, 0.0f}, 0.0f);
    for (float r = 0.001f; r < 40.0f; r *= 1.05f) {
        const uint32_t texel = ToneMappedTexel({r, 0.3f, 0.05f}, 0.0f);
        for (int shift : {16, 8, 0})
            EXPECT_GE(ChannelOf(texel, shift), ChannelOf(previous, shift)) << r;
        previous = texel;
    }
}

}  // namespace
