// Maps made from panoramas: where the panorama lands on the faces, what the
// two convolutions compute, and how the faces meet.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "test_panoramas.h"
#include "tools/cubemaps/cube_faces.h"
#include "tools/cubemaps/cube_image.h"
#include "tools/cubemaps/lobe_convolution.h"
#include "tools/cubemaps/panorama_maps.h"

namespace {

constexpr double kPi = 3.14159265358979;

enum Face { kPosX, kNegX, kPosY, kNegY, kPosZ, kNegZ };

float AngleFromZenith(int face, int column, int row, int edge)
{
    return std::acos(std::min(1.0f, TexelDirection(face, column, row, edge).y));
}

PanoramaMapSettings Settings(MapKind kind, int edge, float shininess = 64.0f)
{
    PanoramaMapSettings settings;
    settings.kind = kind;
    settings.edge = edge;
    settings.shininess = shininess;
    return settings;
}

// Regions of the image by the convention alone: the top and bottom fifths
// are up and down; across the middle, the centre quarter is ahead, the
// quarters right and left of it are right and left, the edges behind.
TEST(PanoramaOrientation, EachDirectionLandsOnItsFace)
{
    const Rgb colours[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
    const Panorama panorama = MakePanorama(256, 128, [&colours](float u, float v) {
        if (v < 0.2f)
            return colours[kPosY];
        if (v > 0.8f)
            return colours[kNegY];
        if (u > 0.375f && u < 0.625f)
            return colours[kPosZ];
        if (u > 0.625f && u < 0.875f)
            return colours[kPosX];
        if (u > 0.125f && u < 0.375f)
            return colours[kNegX];
        return colours[kNegZ];
    });
    const CubeImage cube = ResamplePanorama(panorama, TurnFor(0, 0), 16, "test");
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        // The middle of the face, away from the region boundaries.
        for (int row = 6; row < 10; ++row)
            for (int column = 6; column < 10; ++column) {
                const Rgb texel = cube.At(face, column, row);
                EXPECT_NEAR(texel.r, colours[face].r, 1e-5f);
                EXPECT_NEAR(texel.g, colours[face].g, 1e-5f);
                EXPECT_NEAR(texel.b, colours[face].b, 1e-5f);
            }
    }
}

// On the face ahead, the panorama's right is the face's right and its top
// the face's top (no mirroring): the device shows +Z's columns left to right
// as the eye looks along +Z.
TEST(PanoramaOrientation, TheFaceAheadIsNotMirrored)
{
    const Panorama panorama = MakePanorama(256, 128, [](float u, float v) {
        return Rgb{u > 0.5f ? 1.0f : 0.0f, v < 0.5f ? 1.0f : 0.0f, 0.0f};
    });
    const CubeImage cube = ResamplePanorama(panorama, TurnFor(0, 0), 16, "test");
    EXPECT_EQ(cube.At(kPosZ, 12, 8).r, 1.0f);  // right half
    EXPECT_EQ(cube.At(kPosZ, 3, 8).r, 0.0f);
    EXPECT_EQ(cube.At(kPosZ, 8, 3).g, 1.0f);  // top half
    EXPECT_EQ(cube.At(kPosZ, 8, 12).g, 0.0f);
}

// --yaw 90 brings the panorama's right ahead: on the turned map the face
// ahead is the unturned map's right face, the right face the one behind,
// and so round, texel for texel. --pitch 90 brings its top ahead and what
// was ahead below. Every kind turns alike.
TEST(PanoramaTurn, AQuarterTurnMovesEachFaceToTheNext)
{
    const Panorama panorama = DetailedPanorama();
    struct Case {
        float yaw, pitch;
        int shows[6];  // face f of the turned map is face shows[f] of the unturned one; -1: turned in its plane
    };
    const Case cases[] = {
        {90.0f, 0.0f, {kNegZ, kPosZ, -1, -1, kPosX, kNegX}},
        {-90.0f, 0.0f, {kPosZ, kNegZ, -1, -1, kNegX, kPosX}},
        {0.0f, 90.0f, {-1, -1, -1, kPosZ, kPosY, -1}},
    };
    for (const MapKind kind : {MapKind::environment, MapKind::diffuse, MapKind::specular}) {
        const std::vector<uint32_t> unturned = MakePanoramaMap(panorama, Settings(kind, 16)).levels[0];
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(MapKindName(kind)) + " yaw " + std::to_string(c.yaw) + " pitch " +
                         std::to_string(c.pitch));
            PanoramaMapSettings settings = Settings(kind, 16);
            settings.yaw = c.yaw;
            settings.pitch = c.pitch;
            const std::vector<uint32_t> turned = MakePanoramaMap(panorama, settings).levels[0];
            int worst = 0;
            for (int face = 0; face < 6; ++face) {
                if (c.shows[face] < 0)
                    continue;
                for (int i = 0; i < 16 * 16; ++i)
                    for (int shift : {16, 8, 0})
                        worst = std::max(worst, std::abs(ChannelOf(turned[face * 256 + i], shift) -
                                                         ChannelOf(unturned[c.shows[face] * 256 + i], shift)));
            }
            EXPECT_LE(worst, 1);
            EXPECT_NE(turned, unturned);
        }
    }
}

// A constant panorama is the same light from everywhere: every texel of
// every kind, at every mip level, is the environment's value.
TEST(PanoramaConvolution, AConstantPanoramaGivesTheEnvironmentValueInEveryKind)
{
    const Panorama panorama = ConstantPanorama({0.9f, 0.35f, 0.08f});
    PanoramaMapSettings environment = Settings(MapKind::environment, 16);
    environment.mips = true;
    const uint32_t expected = MakePanoramaMap(panorama, environment).levels[0][0];
    struct Case {
        MapKind kind;
        float shininess;
    };
    for (const Case& c : {Case{MapKind::environment, 0}, Case{MapKind::diffuse, 0}, Case{MapKind::specular, 1},
                          Case{MapKind::specular, 8}, Case{MapKind::specular, 64}, Case{MapKind::specular, 5000}}) {
        SCOPED_TRACE(std::string(MapKindName(c.kind)) + " " + std::to_string(c.shininess));
        PanoramaMapSettings settings = Settings(c.kind, 16, c.shininess);
        settings.mips = true;
        const CubeLevels map = MakePanoramaMap(panorama, settings);
        ASSERT_EQ(map.levels.size(), 5u);
        for (const std::vector<uint32_t>& level : map.levels)
            EXPECT_EQ(std::count(level.begin(), level.end(), expected), static_cast<long>(level.size()));
    }
}

// A cap of radiance L and half-angle a round the zenith: a surface facing b
// from the zenith (b <= 90 - a) receives irradiance pi L sin^2 a cos b; one
// facing more than 90 + a away sees none of it (allowing for the few degrees
// by which the resampled source widens the cap).
TEST(PanoramaConvolution, TheDiffuseMapIsTheIrradianceOfABrightCapOverhead)
{
    const float radiance = 4.0f;
    const Panorama panorama = ZenithCapPanorama(512, 256, 16, radiance);
    const double cap = kPi * 16 / 256;
    const int edge = 24;
    const CubeImage diffuse = ConvolveLobe(panorama, TurnFor(0, 0), 1.0f, edge, "test");
    const double peak = radiance * std::sin(cap) * std::sin(cap);
    for (int face = 0; face < 6; ++face)
        for (int row = 0; row < edge; ++row)
            for (int column = 0; column < edge; ++column) {
                const double fromZenith = AngleFromZenith(face, column, row, edge);
                const float value = diffuse.At(face, column, row).r;
                if (fromZenith <= kPi / 2 - cap) {
                    EXPECT_NEAR(value, peak * std::cos(fromZenith), 0.03 * peak) << face << " " << column << " " << row;
                } else if (fromZenith >= kPi / 2 + cap + 0.1) {
                    EXPECT_EQ(value, 0.0f) << face << " " << column << " " << row;
                }
            }
    // What the test asks of any cap overhead: brightest on +Y, nothing on -Y,
    // the side faces brighter at the top than at the bottom.
    EXPECT_GT(diffuse.At(kPosY, edge / 2, edge / 2).r, diffuse.At(kPosX, edge / 2, 0).r);
    for (int face : {kPosX, kNegX, kPosZ, kNegZ})
        EXPECT_GT(diffuse.At(face, edge / 2, 0).r, diffuse.At(face, edge / 2, edge - 1).r + 0.1 * peak);
}

// The normalised Phong lobe of shininess n about the zenith, over the same
// cap: a fraction 1 - cos^(n+1) a of the cap's radiance.
TEST(PanoramaConvolution, TheSpecularMapOverheadIsThePhongLobesShareOfTheCap)
{
    const float radiance = 2.0f;
    const Panorama panorama = ZenithCapPanorama(512, 256, 8, radiance);
    const double cap = kPi * 8 / 256;
    const int edge = 33;  // odd: the middle texel of +Y looks straight up
    for (float shininess : {2.0f, 8.0f, 64.0f, 1000.0f}) {
        SCOPED_TRACE(shininess);
        const CubeImage specular = ConvolveLobe(panorama, TurnFor(0, 0), shininess, edge, "test");
        const double expected = radiance * (1.0 - std::pow(std::cos(cap), shininess + 1.0));
        EXPECT_NEAR(specular.At(kPosY, edge / 2, edge / 2).r, expected, 0.02 * radiance);
    }
}

// A small bright spot overhead: a high shininess keeps it small, a low one
// spreads it over the sky.
TEST(PanoramaConvolution, AHighShininessKeepsASpotSmall)
{
    const Panorama panorama = ZenithCapPanorama(512, 256, 2, 50.0f);  // 1.4 degrees
    const int edge = 33;
    struct Case {
        float shininess;
        float minShareAtTenDegrees, maxShareAtTenDegrees;
    };
    for (const Case& c : {Case{5000.0f, 0.0f, 0.001f}, Case{8.0f, 0.8f, 1.0f}}) {
        SCOPED_TRACE(c.shininess);
        const CubeImage specular = ConvolveLobe(panorama, TurnFor(0, 0), c.shininess, edge, "test");
        const float peak = specular.At(kPosY, edge / 2, edge / 2).r;
        ASSERT_GT(peak, 0.0f);
        for (int face = 0; face < 6; ++face)
            for (int row = 0; row < edge; ++row)
                for (int column = 0; column < edge; ++column) {
                    const float fromZenith = AngleFromZenith(face, column, row, edge);
                    const float share = specular.At(face, column, row).r / peak;
                    if (std::fabs(fromZenith - 10.0f * kPi / 180) < 0.02f) {
                        EXPECT_GE(share, c.minShareAtTenDegrees);
                        EXPECT_LE(share, c.maxShareAtTenDegrees);
                    }
                    EXPECT_LE(share, 1.0f + 1e-4f);
                }
    }
}

// As the lobe narrows the glossy map becomes a mirror: the environment.
TEST(PanoramaConvolution, AHighShininessApproachesTheEnvironment)
{
    const Panorama panorama = DetailedPanorama();
    const std::vector<uint32_t> environment = MakePanoramaMap(panorama, Settings(MapKind::environment, 32)).levels[0];
    const std::vector<uint32_t> specular =
        MakePanoramaMap(panorama, Settings(MapKind::specular, 32, 20000.0f)).levels[0];
    int worst = 0;
    for (size_t i = 0; i < environment.size(); ++i)
        for (int shift : {16, 8, 0})
            worst = std::max(worst, std::abs(ChannelOf(environment[i], shift) - ChannelOf(specular[i], shift)));
    EXPECT_LE(worst, 5);  // 3 when written; 42 at shininess 200
}

// Across the edge that two faces share, a texel and its neighbour on the
// other face show the same part of the sky.
TEST(PanoramaMapSeams, FacesAgreeAlongEverySharedEdge)
{
    const Panorama panorama = SmoothPanorama();
    const int edge = 128;
    for (MapKind kind : {MapKind::environment, MapKind::diffuse, MapKind::specular}) {
        SCOPED_TRACE(MapKindName(kind));
        const std::vector<uint32_t> texels = MakePanoramaMap(panorama, Settings(kind, edge, 16.0f)).levels[0];
        const auto at = [&](int face, int column, int row) {
            return texels[(static_cast<size_t>(face) * edge + row) * edge + column];
        };
        const float inside = 1.0f - 1.0f / edge;  // the centre of an edge texel
        const float beyond = 1.0f + 1.0f / edge;  // half a texel past the edge
        int worst = 0;
        for (int face = 0; face < 6; ++face)
            for (int i = 0; i < edge; ++i) {
                const float along = -1.0f + (2.0f * i + 1.0f) / edge;
                const float places[4][4] = {{-inside, along, -beyond, along},
                                            {inside, along, beyond, along},
                                            {along, -inside, along, -beyond},
                                            {along, inside, along, beyond}};
                for (const auto& place : places) {
                    const FacePoint here = FacePointOf(FaceDirection(face, place[0], place[1]));
                    const FacePoint there = FacePointOf(FaceDirection(face, place[2], place[3]));
                    ASSERT_EQ(here.face, face);
                    ASSERT_NE(there.face, face);
                    const auto texel = [&](const FacePoint& p) {
                        const auto index = [edge](float c) {
                            return std::min(edge - 1, static_cast<int>((c + 1.0f) * 0.5f * edge));
                        };
                        return at(p.face, index(p.s), index(p.t));
                    };
                    const uint32_t a = texel(here);
                    const uint32_t b = texel(there);
                    for (int shift : {16, 8, 0})
                        worst = std::max(worst, std::abs(ChannelOf(a, shift) - ChannelOf(b, shift)));
                }
            }
        EXPECT_LE(worst, 3);
    }
}

}  // namespace
