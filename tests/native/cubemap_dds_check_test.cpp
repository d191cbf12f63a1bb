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

// A well-formed six-face cube map of the given edge and mip count, in
// A8R8G8B8 (fourCc 0) or a DXT block format, with exactly its bytes.
std::vector<uint8_t> CubeMapFile(uint32_t edge, uint32_t levels, uint32_t fourCc = 0)
{
    const uint32_t blockEdge = fourCc ? 4 : 1;
    const uint32_t blockBytes = fourCc == kDdsFourCcDxt1 ? 8 : fourCc ? 16 : 4;
    size_t faceBytes = 0;
    for (uint32_t level = 0; level < std::max<uint32_t>(1, levels); ++level) {
        const size_t levelEdge = std::max<uint32_t>(1, edge >> level);
        const size_t blocks = (levelEdge + blockEdge - 1) / blockEdge;
        faceBytes += blocks * blocks * blockBytes;
    }
    std::vector<uint8_t> bytes(kDdsDataOffset + 6 * faceBytes, 0);
    PutWord(bytes, 0, kDdsMagic);
    PutWord(bytes, kDdsOffsetHeaderSize, kDdsHeaderSize);
    PutWord(bytes, kDdsOffsetFlags, kDdsFlagCaps | kDdsFlagHeight | kDdsFlagWidth | kDdsFlagPixelFormat |
                                        kDdsFlagMipMapCount);
    PutWord(bytes, kDdsOffsetHeight, edge);
    PutWord(bytes, kDdsOffsetWidth, edge);
    PutWord(bytes, kDdsOffsetMipMapCount, levels);
    PutWord(bytes, kDdsOffsetPixelFormatSize, kDdsPixelFormatSize);
    if (fourCc) {
        PutWord(bytes, kDdsOffsetPixelFormatFlags, kDdsPixelFourCc);
        PutWord(bytes, kDdsOffsetFourCc, fourCc);
    } else {
        PutWord(bytes, kDdsOffsetPixelFormatFlags, kDdsPixelRgb | kDdsPixelAlphaPixels);
        PutWord(bytes, kDdsOffsetBitCount, 32);
    }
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
    EXPECT_TRUE(Check(CubeMapFile(16, 1)));
    EXPECT_TRUE(Check(CubeMapFile(16, 5)));   // the full chain down to 1 x 1
    EXPECT_TRUE(Check(CubeMapFile(16, 0)));   // 0 stands for one level
    EXPECT_TRUE(Check(CubeMapFile(1, 1)));
    EXPECT_TRUE(Check(CubeMapFile(16, 5, kDdsFourCcDxt1)));
    EXPECT_TRUE(Check(CubeMapFile(16, 5, kDdsFourCcDxt3)));
    EXPECT_TRUE(Check(CubeMapFile(6, 3, kDdsFourCcDxt5)));  // partial blocks round up
    std::vector<uint8_t> longer = CubeMapFile(16, 1);
    longer.resize(longer.size() + 100);  // trailing bytes do no harm
    EXPECT_TRUE(Check(longer));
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
    const std::vector<uint8_t> dxt = CubeMapFile(16, 5, kDdsFourCcDxt1);
    EXPECT_FALSE(IsCompleteDdsCubeMap(dxt.data(), dxt.size() - 8));
    // The largest edge accepted (6 GB of faces, past 32 bits) still needs its bytes.
    std::vector<uint8_t> huge = CubeMapFile(16, 1);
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
