// The DDS cube-map check that guards the texture loader, and the default
// cube maps that the cube-map tool wrote, held against it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/dds_cube_check.h"
#include "render/dds_layout.h"

namespace {

void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The pixel-format block of a DDS header.
struct PixelFormat {
    const char* name;
    uint32_t flags;
    uint32_t fourCc;
    uint32_t bitCount;
    uint32_t masks[4];  // red, green, blue, alpha
    uint32_t blockEdge;
    uint32_t blockBytes;
};

constexpr uint32_t kRgba = kDdsPixelRgb | kDdsPixelAlphaPixels;
const PixelFormat kA8R8G8B8 = {"A8R8G8B8", kRgba, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 1, 4};
const PixelFormat kX8R8G8B8 = {"X8R8G8B8", kDdsPixelRgb, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0}, 1, 4};
const PixelFormat kDxt1 = {"DXT1", kDdsPixelFourCc, kDdsFourCcDxt1, 0, {}, 4, 8};
const PixelFormat kDxt3 = {"DXT3", kDdsPixelFourCc, kDdsFourCcDxt3, 0, {}, 4, 16};
const PixelFormat kDxt5 = {"DXT5", kDdsPixelFourCc, kDdsFourCcDxt5, 0, {}, 4, 16};

// A well-formed six-face cube map of the given edge and mip count, with
// exactly its bytes.
std::vector<uint8_t> CubeMapFile(uint32_t edge, uint32_t levels, const PixelFormat& format = kA8R8G8B8)
{
    size_t faceBytes = 0;
    for (uint32_t level = 0; level < std::max<uint32_t>(1, levels); ++level) {
        const size_t levelEdge = std::max<uint32_t>(1, edge >> level);
        const size_t blocks = (levelEdge + format.blockEdge - 1) / format.blockEdge;
        faceBytes += blocks * blocks * format.blockBytes;
    }
    std::vector<uint8_t> bytes(kDdsDataOffset + 6 * faceBytes, 0);
    PutWord(bytes, 0, kDdsMagic);
    PutWord(bytes, kDdsOffsetHeaderSize, kDdsHeaderSize);
    PutWord(bytes, kDdsOffsetFlags,
            kDdsFlagCaps | kDdsFlagHeight | kDdsFlagWidth | kDdsFlagPixelFormat | kDdsFlagMipMapCount);
    PutWord(bytes, kDdsOffsetHeight, edge);
    PutWord(bytes, kDdsOffsetWidth, edge);
    PutWord(bytes, kDdsOffsetMipMapCount, levels);
    PutWord(bytes, kDdsOffsetPixelFormatSize, kDdsPixelFormatSize);
    PutWord(bytes, kDdsOffsetPixelFormatFlags, format.flags);
    PutWord(bytes, kDdsOffsetFourCc, format.fourCc);
    PutWord(bytes, kDdsOffsetBitCount, format.bitCount);
    for (int i = 0; i < 4; ++i)
        PutWord(bytes, kDdsOffsetRedMask + 4 * i, format.masks[i]);
    PutWord(bytes, kDdsOffsetCaps, kDdsCapsComplex | kDdsCapsTexture);
    PutWord(bytes, kDdsOffsetCaps2, kDdsCaps2CubeMap | kDdsCaps2AllFaces);
    return bytes;
}

bool Check(const std::vector<uint8_t>& bytes)
{
    return IsCompleteDdsCubeMap(bytes.data(), bytes.size());
}

TEST(CubeMapDdsCheck, AcceptsCompleteCubeMapsOfEveryVouchedFormat)
{
    for (const PixelFormat* format : {&kA8R8G8B8, &kX8R8G8B8, &kDxt1, &kDxt3, &kDxt5}) {
        SCOPED_TRACE(format->name);
        EXPECT_TRUE(Check(CubeMapFile(16, 1, *format)));
        EXPECT_TRUE(Check(CubeMapFile(16, 5, *format)));  // the full chain down to 1 x 1
        EXPECT_TRUE(Check(CubeMapFile(16, 0, *format)));  // 0 stands for one level
        EXPECT_TRUE(Check(CubeMapFile(1, 1, *format)));
        EXPECT_TRUE(Check(CubeMapFile(6, 3, *format)));  // partial blocks round up
    }
    PixelFormat dxt1WithAlpha = kDxt1;
    dxt1WithAlpha.flags |= kDdsPixelAlphaPixels;  // as some writers mark DXT1
    EXPECT_TRUE(Check(CubeMapFile(16, 5, dxt1WithAlpha)));
    std::vector<uint8_t> longer = CubeMapFile(16, 1);
    longer.resize(longer.size() + 100);  // trailing bytes do no harm
    EXPECT_TRUE(Check(longer));
}

// Everything else is refused, however D3DX would read it. The palette rows
// are the formats that send Wine's D3DX through a palette the file lacks.
TEST(CubeMapDdsCheck, RefusesEveryPixelFormatNotOnTheList)
{
    const PixelFormat refused[] = {
        {"P8 with RGB", kDdsPixelPaletteIndexed8 | kDdsPixelRgb, 0, 8, {}, 1, 1},
        {"P8 with luminance", kDdsPixelPaletteIndexed8 | kDdsPixelLuminance, 0, 8, {}, 1, 1},
        {"P8 with alpha", kDdsPixelPaletteIndexed8 | kDdsPixelAlpha, 0, 8, {}, 1, 1},
        {"P8 with bump", kDdsPixelPaletteIndexed8 | kDdsPixelBumpDuDv, 0, 8, {}, 1, 1},
        {"A8R8G8B8 also marked palette-indexed",
         kRgba | kDdsPixelPaletteIndexed8,
         0,
         32,
         {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
         1,
         4},
        {"DXT1 also marked palette-indexed", kDdsPixelFourCc | kDdsPixelPaletteIndexed8, kDdsFourCcDxt1, 0, {}, 4, 8},
        {"DXT1 also marked RGB",
         kDdsPixelFourCc | kDdsPixelRgb,
         kDdsFourCcDxt1,
         32,
         {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
         4,
         8},
        {"A8B8G8R8", kRgba, 0, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, 1, 4},
        {"A8R8G8B8 without the alpha flag", kDdsPixelRgb, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 1, 4},
        {"X8R8G8B8 with the alpha flag", kRgba, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0}, 1, 4},
        {"R8G8B8", kDdsPixelRgb, 0, 24, {0xFF0000, 0xFF00, 0xFF, 0}, 1, 3},
        {"R5G6B5", kDdsPixelRgb, 0, 16, {0xF800, 0x7E0, 0x1F, 0}, 1, 2},
        {"L8", kDdsPixelLuminance, 0, 8, {0xFF, 0, 0, 0}, 1, 1},
        {"A8", kDdsPixelAlpha, 0, 8, {0, 0, 0, 0xFF}, 1, 1},
        {"V8U8", kDdsPixelBumpDuDv, 0, 16, {0xFF, 0xFF00, 0, 0}, 1, 2},
        {"DXT2", kDdsPixelFourCc, 0x32545844, 0, {}, 4, 16},
        {"DX10", kDdsPixelFourCc, 0x30315844, 0, {}, 4, 16},
        {"no format flag", 0, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 1, 4},
    };
    for (const PixelFormat& format : refused)
        EXPECT_FALSE(Check(CubeMapFile(16, 5, format))) << format.name;
    // The 224-byte file of the report: a 4 x 4 palette-indexed cube.
    const std::vector<uint8_t> small = CubeMapFile(4, 1, refused[0]);
    EXPECT_EQ(small.size(), 224u);
    EXPECT_FALSE(Check(small));
}

// The bounds that keep any accepted file quick to load.
TEST(CubeMapDdsCheck, RefusesFacesAndFilesBeyondTheLoadBounds)
{
    EXPECT_TRUE(Check(CubeMapFile(kMaxDdsCubeEdge, 12, kDxt1)));
    EXPECT_TRUE(Check(CubeMapFile(kMaxDdsCubeEdge, 2, kDxt5)));
    EXPECT_FALSE(Check(CubeMapFile(2 * kMaxDdsCubeEdge, 13, kDxt1)));
    EXPECT_FALSE(Check(CubeMapFile(2 * kMaxDdsCubeEdge, 1, kDxt1)));

    // A single level leaves D3DX to build the chain: a smaller bound, the
    // smallest for DXT5.
    EXPECT_TRUE(Check(CubeMapFile(kMaxDdsSingleLevelCubeEdge, 1, kDxt1)));
    EXPECT_TRUE(Check(CubeMapFile(kMaxDdsSingleLevelCubeEdge, 1, kDxt3)));
    EXPECT_TRUE(Check(CubeMapFile(kMaxDdsSingleLevelCubeEdge, 0, kA8R8G8B8)));
    EXPECT_TRUE(Check(CubeMapFile(kMaxDdsSingleLevelDxt5CubeEdge, 1, kDxt5)));
    EXPECT_FALSE(Check(CubeMapFile(2 * kMaxDdsSingleLevelDxt5CubeEdge, 1, kDxt5)));
    EXPECT_TRUE(Check(CubeMapFile(2 * kMaxDdsSingleLevelDxt5CubeEdge, 2, kDxt5)));  // D3DX builds nothing
    EXPECT_FALSE(Check(CubeMapFile(2 * kMaxDdsSingleLevelCubeEdge, 1, kDxt1)));
    EXPECT_FALSE(Check(CubeMapFile(2 * kMaxDdsSingleLevelCubeEdge, 0, kDxt1)));
    std::vector<uint8_t> countWithoutFlag = CubeMapFile(2 * kMaxDdsSingleLevelCubeEdge, 12, kDxt1);
    PutWord(countWithoutFlag, kDdsOffsetFlags, kDdsFlagCaps | kDdsFlagHeight | kDdsFlagWidth | kDdsFlagPixelFormat);
    EXPECT_FALSE(Check(countWithoutFlag));

    // 1024-texel A8R8G8B8 with its chain is 32 MiB; at 2048 it is past the
    // file bound. Trailing bytes count too.
    EXPECT_TRUE(Check(CubeMapFile(1024, 11, kA8R8G8B8)));
    EXPECT_FALSE(Check(CubeMapFile(2048, 12, kA8R8G8B8)));
    std::vector<uint8_t> padded = CubeMapFile(16, 5, kDxt1);
    padded.resize(kMaxDdsCubeFileBytes);
    EXPECT_TRUE(Check(padded));
    padded.resize(kMaxDdsCubeFileBytes + 1);
    EXPECT_FALSE(Check(padded));
}

TEST(CubeMapDdsCheck, RefusesEveryHeaderThatIsNotACompleteCubeMap)
{
    struct Case {
        const char* name;
        size_t offset;
        uint32_t value;
    };
    const Case cases[] = {
        {"wrong magic", 0, 0x20534443},
        {"header size not 124", kDdsOffsetHeaderSize, 120},
        {"pixel format size not 32", kDdsOffsetPixelFormatSize, 0},
        {"a 2-D texture", kDdsOffsetCaps2, 0},
        {"faces without the cube-map flag", kDdsOffsetCaps2, kDdsCaps2AllFaces},
        {"five faces", kDdsOffsetCaps2, kDdsCaps2CubeMap | (kDdsCaps2AllFaces & ~0x8000u)},
        {"a volume", kDdsOffsetCaps2, kDdsCaps2CubeMap | kDdsCaps2AllFaces | kDdsCaps2Volume},
        {"width 0", kDdsOffsetWidth, 0},
        {"faces not square", kDdsOffsetWidth, 8},
        {"absurd width and height", kDdsOffsetWidth, 0x40000000},
        {"more mip levels than the chain has", kDdsOffsetMipMapCount, 6},
        {"absurd mip count", kDdsOffsetMipMapCount, 0xFFFFFFFF},
        {"unsupported bit count", kDdsOffsetBitCount, 12},
        {"a palette-indexed flag", kDdsOffsetPixelFormatFlags, kRgba | kDdsPixelPaletteIndexed8},
        {"no format flag", kDdsOffsetPixelFormatFlags, 0},
        {"a DX10 header", kDdsOffsetPixelFormatFlags, kDdsPixelFourCc},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = CubeMapFile(16, 5);
        PutWord(bytes, c.offset, c.value);
        if (c.offset == kDdsOffsetWidth && c.value == 0x40000000)
            PutWord(bytes, kDdsOffsetHeight, c.value);
        if (c.offset == kDdsOffsetPixelFormatFlags && c.value == kDdsPixelFourCc)
            PutWord(bytes, kDdsOffsetFourCc, 0x30315844);  // "DX10"
        EXPECT_FALSE(Check(bytes)) << c.name;
    }
}

TEST(CubeMapDdsCheck, RefusesFilesShorterThanTheirHeaderSays)
{
    const std::vector<uint8_t> whole = CubeMapFile(16, 5);
    EXPECT_FALSE(IsCompleteDdsCubeMap(whole.data(), whole.size() - 1));
    EXPECT_FALSE(IsCompleteDdsCubeMap(whole.data(), kDdsDataOffset));      // header only
    EXPECT_FALSE(IsCompleteDdsCubeMap(whole.data(), kDdsDataOffset - 1));  // truncated header
    EXPECT_FALSE(IsCompleteDdsCubeMap(whole.data(), 0));
    EXPECT_FALSE(IsCompleteDdsCubeMap(nullptr, whole.size()));
    const std::vector<uint8_t> dxt = CubeMapFile(16, 5, kDxt1);
    EXPECT_FALSE(IsCompleteDdsCubeMap(dxt.data(), dxt.size() - 8));
    // The largest edge accepted still needs its bytes.
    std::vector<uint8_t> huge = CubeMapFile(16, 5);
    PutWord(huge, kDdsOffsetWidth, kMaxDdsCubeEdge);
    PutWord(huge, kDdsOffsetHeight, kMaxDdsCubeEdge);
    EXPECT_FALSE(Check(huge));
}

// The committed default maps, as the module loads them.
struct DefaultMap {
    std::vector<uint8_t> bytes;
    uint32_t edge = 0;

    explicit DefaultMap(const std::string& name)
    {
        std::ifstream file(std::string(GLOMERA_SOURCE_DIR) + "/resources/textures/" + name, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (bytes.size() >= kDdsDataOffset)
            edge = bytes[kDdsOffsetWidth] | bytes[kDdsOffsetWidth + 1] << 8;
    }

    size_t TexelCount() const { return 6u * edge * edge; }
    const uint8_t* Texel(size_t index) const { return &bytes[kDdsDataOffset + 4 * index]; }
    static double Brightness(const uint8_t* bgra) { return (bgra[0] + bgra[1] + bgra[2]) / 3.0; }
};

// The built-in look shows cube.dds as its sky box: at 1280 x 720 a texel of
// a 512-texel face covers at most about 3.5 pixels.
TEST(CubeMapDefaults, SkyBoxIsSharpAtTheScreensSize)
{
    EXPECT_GE(DefaultMap("cube.dds").edge, 512u);
}

// The built-in blend style leaves the blobs to the diffuse map alone, so it
// must light them: a surface map that is black almost everywhere draws dark
// blobs.
TEST(CubeMapDefaults, DiffuseLightsTheBuiltInBlobs)
{
    const DefaultMap map("cube_diffuse.dds");
    ASSERT_EQ(map.bytes.size(), kDdsDataOffset + 4 * map.TexelCount());
    double sum = 0.0;
    for (uint32_t i = 0; i < map.TexelCount(); ++i)
        sum += DefaultMap::Brightness(map.Texel(i));
    EXPECT_GT(sum / map.TexelCount(), 40.0);
}

}  // namespace
