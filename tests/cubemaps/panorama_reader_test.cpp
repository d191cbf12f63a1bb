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

// The name is the scratch file's name too, so its extension suits the writer beside it.
struct ReadCase {
    const char* name;
    void (*write)(const std::string&, int, int, const std::vector<Rgb>&);
    float tolerance;  // relative: half floats and RGBE's shared exponent
};

// GoogleTest finds this overload through the type's own namespace and prints the name in a
// failure, where it would otherwise dump the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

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
    // The order is row by row from the top left. All eight texels differ, so a flipped row or a
    // swapped column shows as a wrong colour at some index.
    for (size_t i = 0; i < kTexels.size(); ++i) {
        SCOPED_TRACE(i);
        const Rgb want = kTexels[i];
        const Rgb got = panorama.texels[i];
        // Scaled by the brightest channel, because RGBE rounds all three channels to the step of
        // one exponent. For {0, 3, 0.75} in the .hdr case each channel may be off by 0.03, the
        // zero one included.
        const float tolerance = GetParam().tolerance * std::max({want.r, want.g, want.b});
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
    }
}

// Test names may not hold a dot, so substr(6) drops "small." and leaves "exr" and "hdr". A new
// case needs a prefix of the same length.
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
    // Exact comparisons hold here: zero is exact, and 0.5 is a power of two that a half float
    // stores without rounding.
    EXPECT_EQ(panorama.texels[0].r, 0.0f);
    EXPECT_EQ(panorama.texels[0].g, 0.5f);
    EXPECT_EQ(panorama.texels[0].b, 0.0f);
    EXPECT_EQ(panorama.texels[1].g, 0.0f);
}

// Each case makes a file at path that LoadPanorama must refuse.
struct RefusedCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Making no
    // file at all is allowed, as "missing" does.
    void (*make)(const std::string& path);
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

// The old bytes are read in full before WriteFileBytes opens the same path and empties it. A keep
// past the end leaves the file as it was.
void Truncate(const std::string& path, size_t keep)
{
    WriteFileBytes(path, ReadFileBytes(path).substr(0, keep));
}

// 64 texels a row is wide enough for Radiance's run-length scanlines, which kTexels with its 4 is
// not.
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
         // Magic and version take the first 8 bytes, so 32 bytes of attributes remain, too few for
         // the ones that every OpenEXR header must have.
         Truncate(path, 40);
     }},
    {"exr_huge", [](const std::string& path) { WriteExrHeaderOnly(path, 100000, 50000); }},
    {"exr_too_many_texels", [](const std::string& path) { WriteExrHeaderOnly(path, 16384, 8192); }},
    {"exr_not_finite",
     [](const std::string& path) {
         std::vector<Rgb> texels = kLarger;
         // One bad channel in 2048 texels must be enough. Index 100 is row 1, column 36, so a
         // check of only the first texel or the first row would miss it.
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
         // The flat data is 8 texels of 4 bytes, 32 in all. Without the last 6 there are 26: six
         // whole texels and half of the seventh, so the cut falls inside a texel.
         Truncate(path, ReadFileBytes(path).size() - 6);
     }},
    {"hdr_last_byte_missing",
     [](const std::string& path) {
         WriteHdr(path, 64, 32, kLarger);
         // A run-length scanline stores its four components one after another, so the byte lost
         // here belongs to the exponents of the last row.
         Truncate(path, ReadFileBytes(path).size() - 1);
     }},
    {"hdr_header_only",
     [](const std::string& path) { WriteFileBytes(path, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n"); }},
    {"hdr_zero_size",
     [](const std::string& path) { WriteFileBytes(path, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 0 +X 64\n"); }},
    {"hdr_huge",
     [](const std::string& path) {
         // 5,000,000,000 texels do not fit in 32 bits, and as three floats each they would take 60
         // GB. The 64 bytes after the header give the reader some data to start on.
         WriteFileBytes(path, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 50000 +X 100000\n" + std::string(64, '\x10'));
     }},
    {"hdr_wrong_format",
     [](const std::string& path) { WriteFileBytes(path, "#?RADIANCE\nFORMAT=32-bit_rle_xyze\n\n-Y 2 +X 2\n"); }},
};

class RefusedPanorama : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPanorama, FailsWithOneLineAndNoImage)
{
    ScratchDir dir;
    // Each case gets the same name without an extension, so only the contents tell one from
    // another.
    const std::string path = dir / "input";
    GetParam().make(path);
    Panorama panorama;
    std::string error;
    // EXPECT and not ASSERT, so that a file wrongly accepted still has its message and texels
    // checked below.
    EXPECT_FALSE(LoadPanorama(path, panorama, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_TRUE(panorama.texels.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedPanorama, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// A Radiance file cut anywhere, inside a run or a copy of a run-length
// scanline as well as at its start, is refused, and the reading ends:
// stb_image used to spin for ever at the end of a cut scanline. The test
// runner's timeout is the bound.
struct CutCase {
    const char* name;
    int width, height;
    bool constant;  // one colour: long runs; else every texel its own (copies)
};

class CutRadiance : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutRadiance, IsRefusedAtEveryLength)
{
    ScratchDir dir;
    const CutCase& c = GetParam();
    std::vector<Rgb> texels;
    // In the "copies" case i runs from 0 to 47: red climbs from 0 to 0.47 and blue falls from 1 to
    // 1/48, so neighbours differ.
    for (int i = 0; i < c.width * c.height; ++i)
        texels.push_back(c.constant ? Rgb{0.5f, 0.25f, 1.0f} : Rgb{0.01f * i, 0.5f, 1.0f / (1 + i)});
    const std::string whole = dir / "whole.hdr";
    WriteHdr(whole, c.width, c.height, texels);
    const std::string bytes = ReadFileBytes(whole);
    Panorama panorama;
    std::string error;
    // The uncut file must load first. Otherwise the refusals below could come from a bad file and
    // would say nothing about the cut.
    ASSERT_TRUE(LoadPanorama(whole, panorama, error)) << error;
    // From the empty file up to one byte short of the whole. The panorama still holds the whole
    // image on the first pass, so the check for no texels also shows that a refusal clears what an
    // earlier load left.
    for (size_t keep = 0; keep < bytes.size(); ++keep) {
        SCOPED_TRACE(keep);
        const std::string path = dir / "cut.hdr";
        WriteFileBytes(path, bytes.substr(0, keep));
        EXPECT_FALSE(LoadPanorama(path, panorama, error));
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_TRUE(panorama.texels.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CutRadiance,
                         ::testing::Values(CutCase{"copies", 16, 3, false}, CutCase{"runs", 64, 4, true},
                                           CutCase{"flat", 4, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CutRadiance, TheDumpOfNothingAtTheEndOfAScanline)
{
    ScratchDir dir;
    const std::string path = dir / "cut.hdr";
    // The length is given because the third data byte is zero and would end a C string. Those four
    // bytes start a run-length scanline of width 0x0010, 16 as in the header, and the file stops
    // where the first count is due.
    WriteFileBytes(path, std::string("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 16\n\x02\x02\x00\x10", 50));
    Panorama panorama;
    std::string error;
    EXPECT_FALSE(LoadPanorama(path, panorama, error));
    EXPECT_EQ(error, path + ": the file ends before its last texel");
}

// OpenEXR colour by channel name, read as 32-bit floats: what each channel
// list gives, or the one line that refuses it.
struct ChannelCase {
    const char* name;
    std::vector<ExrChannel> channels;
    Rgb want;             // every texel, when read
    // Null marks a case that must be read; otherwise want is not looked at.
    const char* refusal;  // else what the error line ends with
};

// 1e5 and 70000 lie above 65504, the largest half float, so a reader that went through halves
// would give infinity. The 9s in the layers show up if a layer is taken over the plain channels.
// OpenEXR keeps channels sorted by name, hence "G, R" for a list written R, G.
const ChannelCase kChannelCases[] = {
    {"rgb_with_a_sun", {{"R", 1e5f}, {"G", 0.5f}, {"B", 70000.0f}}, {1e5f, 0.5f, 70000.0f}, nullptr},
    {"rgb_before_layers",
     {{"B", 3.0f}, {"G", 2.0f}, {"R", 1.0f}, {"beauty.R", 9.0f}, {"beauty.G", 9.0f}, {"beauty.B", 9.0f}},
     {1.0f, 2.0f, 3.0f},
     nullptr},
    {"one_layer",
     {{"beauty.R", 0.25f}, {"beauty.G", 0.5f}, {"beauty.B", 0.75f}, {"depth.Z", 7.0f}},
     {0.25f, 0.5f, 0.75f},
     nullptr},
    {"nested_layer",
     {{"light1.specular.R", 1.0f}, {"light1.specular.G", 2.0f}, {"light1.specular.B", 4.0f}},
     {1.0f, 2.0f, 4.0f},
     nullptr},
    {"luminance", {{"Y", 0.5f}}, {0.5f, 0.5f, 0.5f}, nullptr},
    {"lowercase", {{"r", 1.0f}, {"g", 1.0f}, {"b", 1.0f}}, {}, "has no R, G, B or Y channel (it has b, g, r)"},
    {"alpha_only", {{"A", 1.0f}}, {}, "has no R, G, B or Y channel (it has A)"},
    {"depth_only", {{"Z", 1.0f}}, {}, "has no R, G, B or Y channel (it has Z)"},
    {"two_of_three", {{"R", 1.0f}, {"G", 1.0f}}, {}, "has no R, G, B or Y channel (it has G, R)"},
    {"two_layers",
     {{"diffuse.R", 1.0f},
      {"diffuse.G", 1.0f},
      {"diffuse.B", 1.0f},
      {"specular.R", 1.0f},
      {"specular.G", 1.0f},
      {"specular.B", 1.0f}},
     {},
     "has no R, G, B channels but 2 layers that have them (diffuse, specular): keep one of them"},
    // A name that would set the terminal's title and ring its bell.
    {"escapes_in_a_name",
     {{"\x1b]0;owned\x07Z", 1.0f}},
     {},
     "has no R, G, B or Y channel (it has \\x1B]0;owned\\x07Z)"},
};

class OpenExrChannels : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(OpenExrChannels, GiveTheirColourOrOneLineNamingWhatIsThere)
{
    ScratchDir dir;
    const std::string path = dir / "input.exr";
    WriteExrChannels(path, 4, 2, GetParam().channels);
    Panorama panorama;
    std::string error;
    const bool read = LoadPanorama(path, panorama, error);
    if (GetParam().refusal) {
        EXPECT_FALSE(read);
        // The whole line is compared, so the path, the wording and the order of the channels are
        // all fixed by the table.
        EXPECT_EQ(error, path + " " + GetParam().refusal);
        return;
    }
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(panorama.texels.size(), 8u);
    for (const Rgb& texel : panorama.texels) {
        EXPECT_EQ(texel.r, GetParam().want.r);
        EXPECT_EQ(texel.g, GetParam().want.g);
        EXPECT_EQ(texel.b, GetParam().want.b);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, OpenExrChannels, ::testing::ValuesIn(kChannelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share the name of the parameterised suite, whose instances run as
// Lists/OpenExrChannels.
TEST(OpenExrChannels, AMultiPartFileIsReadFromItsFirstPart)
{
    ScratchDir dir;
    const std::string path = dir / "parts.exr";
    WriteTwoPartExr(path, "depth", {{"Z", 1.0f}}, "beauty", {{"R", 1.0f}, {"G", 1.0f}, {"B", 1.0f}});
    Panorama panorama;
    std::string error;
    // The colour in the second part must not be picked up. The same two parts in the other order,
    // written over this file, are then read.
    EXPECT_FALSE(LoadPanorama(path, panorama, error));
    EXPECT_EQ(error, path + " has no R, G, B or Y channel (its first part ('depth') has Z)");
    WriteTwoPartExr(path, "beauty", {{"R", 1.0f}, {"G", 2.0f}, {"B", 3.0f}}, "depth", {{"Z", 1.0f}});
    ASSERT_TRUE(LoadPanorama(path, panorama, error)) << error;
    EXPECT_EQ(panorama.texels[0].b, 3.0f);
}

TEST(OpenExrChannels, LuminanceAndChromaComeBackInColour)
{
    ScratchDir dir;
    const std::string path = dir / "yc.exr";
    WriteLumaChromaExr(path, 8, 4, std::vector<Rgb>(32, Rgb{0.5f, 0.25f, 1.0f}));
    Panorama panorama;
    std::string error;
    ASSERT_TRUE(LoadPanorama(path, panorama, error)) << error;
    // Texel 13 is row 1, column 5. OpenEXR keeps chroma at every second column and row, so this
    // texel has none of its own and needs it interpolated. One colour throughout keeps that from
    // blending in another.
    EXPECT_NEAR(panorama.texels[13].r, 0.5f, 0.02f);
    EXPECT_NEAR(panorama.texels[13].g, 0.25f, 0.02f);
    EXPECT_NEAR(panorama.texels[13].b, 1.0f, 0.04f);
}

// Hand-made headers whose attribute declares more bytes than the file
// holds: the library would allocate the declared size (2 GB) before
// finding that out.
TEST(OpenExrHeader, AnAttributeLargerThanTheFileIsRefusedBeforeTheLibraryReadsIt)
{
    // The size is passed apart from the value so that it can be false. Each '\0' is added as a
    // char, since a "\0" literal would add nothing.
    const auto attribute = [](const std::string& name, uint32_t size, const std::string& value) {
        std::string bytes = name + '\0' + "string" + '\0';
        // Low byte first, as OpenEXR stores integers: 0x40000000 becomes 00 00 00 40.
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(size >> (8 * i));
        return bytes + value;
    };
    const std::string magic("\x76\x2f\x31\x01", 4);
    struct Case {
        const char* name;
        std::string bytes;
        const char* refusal;  // before " in a file of N bytes"
    };
    // In the second case the lone '\0' ends the first part's header, so the false size stands in
    // the next one. Its name holds an escape byte, which the message must spell out as \x1B.
    const Case cases[] = {
        {"single_part",
         magic + std::string("\x02\x00\x00\x00", 4) + attribute("comment", 0x7FFFFFFF, std::string(180, 'x')),
         "its header declares a 2147483647-byte attribute 'comment'"},
        {"second_part",
         magic + std::string("\x02\x10\x00\x00", 4) + attribute("name", 1, "a") + '\0' +
             attribute("na\x1bme", 0x40000000, std::string(100, 'x')),
         "its header declares a 1073741824-byte attribute 'na\\x1Bme'"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / c.name;
        WriteFileBytes(path, c.bytes);
        Panorama panorama;
        std::string error;
        EXPECT_FALSE(LoadPanorama(path, panorama, error));
        // The first case is 4 + 4 bytes of magic and version, 8 + 7 of name and type, 4 of size
        // and 180 of value, so its line ends "in a file of 207 bytes".
        EXPECT_EQ(error, path + ": " + c.refusal + " in a file of " + std::to_string(c.bytes.size()) + " bytes");
    }
}

TEST(PanoramaLookup, DirectionsAndLookupsAgreeOnTheConvention)
{
    struct Place {
        float u, v;
        Vec3 direction;
    };
    // The width is a full turn and the height a half turn, so a step of 0.25 in u is 90 degrees.
    const Place places[] = {
        {0.5f, 0.5f, {0, 0, 1}},                              // centre: ahead
        {0.75f, 0.5f, {1, 0, 0}},                             // a quarter right: right
        {0.25f, 0.5f, {-1, 0, 0}}, {0.0f, 0.5f, {0, 0, -1}},  // the edges: behind
        {0.5f, 0.0f, {0, 1, 0}},                              // top row: up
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
    // Red holds the texel's own index. Neighbours differ by 1 along a row and 8 down a column, so
    // a lookup of the wrong texel, or a blend of two, misses by far more than 1e-3.
    for (int i = 0; i < 32; ++i)
        panorama.texels.push_back({static_cast<float>(i), 0.0f, 0.0f});
    for (int i = 0; i < 32; ++i) {
        const int column = i % 8;
        const int row = i / 8;
        // The half steps to a texel's centre: i = 13 is column 5, row 1, so u = 5.5 / 8 = 0.6875
        // and v = 1.5 / 4 = 0.375.
        EXPECT_NEAR(SamplePanorama(panorama, PanoramaDirection((column + 0.5f) / 8, (row + 0.5f) / 4)).r,
                    static_cast<float>(i), 1e-3f);
    }
}

}  // namespace
