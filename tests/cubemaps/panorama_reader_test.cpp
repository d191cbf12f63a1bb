// The two panorama readers on small files written here with the formats' own
// libraries, and the files they must refuse.
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "panorama_files.h"
#include "scratch_dir.h"
#include "tools/cubemaps/panorama.h"

namespace {

// 4 x 2 texels, each different.
const std::vector<Rgb> kTexels = {{0.25f, 0.5f, 1.0f}, {2.0f, 0.125f, 0.0f}, {8.0f, 8.0f, 8.0f}, {0.0f, 0.0f, 0.5f},
                                  {1.0f, 0.0f, 0.0f},  {0.0f, 1.0f, 0.0f},   {0.5f, 0.5f, 0.5f}, {0.0f, 3.0f, 0.75f}};

struct ReadCase {
    const char* name;
    void (*write)(const std::string&, int, int, const std::vector<Rgb>&);
    float tolerance;  // relative: half floats and RGBE's shared exponent
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class PanoramaReader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PanoramaReader, ReadsEveryTexelInPlace)
{
    ScratchDir dir;
    const std::string path = dir / GetParam().name;
    GetParam().write(path, 4, 2, kTexels);
    Panorama panorama;
    std::string error;
    ASSERT_TRUE(LoadPanorama(path, panorama, error)) << error;
    ASSERT_EQ(panorama.width, 4);
    ASSERT_EQ(panorama.height, 2);
    for (size_t i = 0; i < kTexels.size(); ++i) {
        SCOPED_TRACE(i);
        const Rgb want = kTexels[i];
        const Rgb got = panorama.texels[i];
        const float tolerance = GetParam().tolerance * std::max({want.r, want.g, want.b});
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PanoramaReader,
                         ::testing::Values(ReadCase{"small.exr", WriteExr, 1e-3f},
                                           ReadCase{"small.hdr", WriteHdr, 1e-2f}),
                         [](const auto& info) { return std::string(info.param.name).substr(6); });

// Filters leave slight negative ringing in some panoramas; as light it is
// nothing (Radiance files cannot hold it at all).
TEST(PanoramaReaderOpenExr, ReadsNegativeRadianceAsZero)
{
    ScratchDir dir;
    const std::string path = dir / "negative.exr";
    WriteExr(path, 2, 1, {{-1.0f, 0.5f, -0.01f}, {1.0f, -2.0f, 0.0f}});
    Panorama panorama;
    std::string error;
    ASSERT_TRUE(LoadPanorama(path, panorama, error)) << error;
    EXPECT_EQ(panorama.texels[0].r, 0.0f);
    EXPECT_EQ(panorama.texels[0].g, 0.5f);
    EXPECT_EQ(panorama.texels[0].b, 0.0f);
    EXPECT_EQ(panorama.texels[1].g, 0.0f);
}

// Each case makes a file at path that LoadPanorama must refuse.
struct RefusedCase {
    const char* name;
    void (*make)(const std::string& path);
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

void Truncate(const std::string& path, size_t keep)
{
    WriteFileBytes(path, ReadFileBytes(path).substr(0, keep));
}

const std::vector<Rgb> kLarger(64 * 32, Rgb{0.5f, 0.25f, 1.0f});

const RefusedCase kRefused[] = {
    {"missing", [](const std::string&) {}},
    {"empty", [](const std::string& path) { WriteFileBytes(path, ""); }},
    {"png_magic", [](const std::string& path) { WriteFileBytes(path, "\x89PNG\r\n\x1a\n0000000000000000"); }},
    {"text", [](const std::string& path) { WriteFileBytes(path, "not a panorama\n"); }},
    {"exr_magic_only", [](const std::string& path) { WriteFileBytes(path, std::string("\x76\x2f\x31\x01", 4)); }},
    {"exr_truncated",
     [](const std::string& path) {
         WriteExr(path, 64, 32, kLarger);
         Truncate(path, ReadFileBytes(path).size() / 2);
     }},
    {"exr_header_cut",
     [](const std::string& path) {
         WriteExr(path, 64, 32, kLarger);
         Truncate(path, 40);
     }},
    {"exr_huge", [](const std::string& path) { WriteExrHeaderOnly(path, 100000, 50000); }},
    {"exr_too_many_texels", [](const std::string& path) { WriteExrHeaderOnly(path, 16384, 8192); }},
    {"exr_not_finite",
     [](const std::string& path) {
         std::vector<Rgb> texels = kLarger;
         texels[100].g = std::numeric_limits<float>::infinity();
         WriteExr(path, 64, 32, texels);
     }},
    {"hdr_truncated",
     [](const std::string& path) {
         WriteHdr(path, 64, 32, kLarger);
         Truncate(path, ReadFileBytes(path).size() / 2);
     }},
    // Scanlines under 8 texels are stored flat, byte by byte.
    {"hdr_flat_truncated",
     [](const std::string& path) {
         WriteHdr(path, 4, 2, kTexels);
         Truncate(path, ReadFileBytes(path).size() - 6);
     }},
    {"hdr_last_byte_missing",
     [](const std::string& path) {
         WriteHdr(path, 64, 32, kLarger);
         Truncate(path, ReadFileBytes(path).size() - 1);
     }},
    {"hdr_header_only",
     [](const std::string& path) { WriteFileBytes(path, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n"); }},
    {"hdr_zero_size",
     [](const std::string& path) { WriteFileBytes(path, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 0 +X 64\n"); }},
    {"hdr_huge",
     [](const std::string& path) {
         WriteFileBytes(path, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 50000 +X 100000\n" + std::string(64, '\x10'));
     }},
    {"hdr_wrong_format",
     [](const std::string& path) { WriteFileBytes(path, "#?RADIANCE\nFORMAT=32-bit_rle_xyze\n\n-Y 2 +X 2\n"); }},
};

class RefusedPanorama : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPanorama, FailsWithOneLineAndNoImage)
{
    ScratchDir dir;
    const std::string path = dir / "input";
    GetParam().make(path);
    Panorama panorama;
    std::string error;
    EXPECT_FALSE(LoadPanorama(path, panorama, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_TRUE(panorama.texels.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedPanorama, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanoramaLookup, DirectionsAndLookupsAgreeOnTheConvention)
{
    struct Place {
        float u, v;
        Vec3 direction;
    };
    const Place places[] = {
        {0.5f, 0.5f, {0, 0, 1}},   // centre: ahead
        {0.75f, 0.5f, {1, 0, 0}},  // a quarter right: right
        {0.25f, 0.5f, {-1, 0, 0}},
        {0.0f, 0.5f, {0, 0, -1}},  // the edges: behind
        {0.5f, 0.0f, {0, 1, 0}},   // top row: up
        {0.5f, 1.0f, {0, -1, 0}},
    };
    for (const Place& place : places) {
        const Vec3 d = PanoramaDirection(place.u, place.v);
        EXPECT_NEAR(d.x, place.direction.x, 1e-6f);
        EXPECT_NEAR(d.y, place.direction.y, 1e-6f);
        EXPECT_NEAR(d.z, place.direction.z, 1e-6f);
    }
    // A lookup finds the texel whose centre a direction passes through.
    Panorama panorama;
    panorama.width = 8;
    panorama.height = 4;
    for (int i = 0; i < 32; ++i)
        panorama.texels.push_back({static_cast<float>(i), 0.0f, 0.0f});
    for (int i = 0; i < 32; ++i) {
        const int column = i % 8;
        const int row = i / 8;
        EXPECT_NEAR(SamplePanorama(panorama, PanoramaDirection((column + 0.5f) / 8, (row + 0.5f) / 4)).r,
                    static_cast<float>(i), 1e-3f);
    }
}

}  // namespace
