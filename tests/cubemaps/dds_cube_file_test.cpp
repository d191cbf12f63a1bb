// The DDS files the tool writes: what the module's check and Wine's D3DX
// expect of their layout, the mip chain's contents, and DXT1's loss.
#include <squish.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "render/dds_cube_check.h"
#include "render/dds_layout.h"
#include "test_panoramas.h"
#include "tools/cubemaps/cube_image.h"
#include "tools/cubemaps/dds_cube_writer.h"
#include "tools/cubemaps/panorama_maps.h"

namespace {

// Copies the four bytes with memcpy because a byte vector promises no alignment for a 32-bit read.
// The value comes out in the host's byte order, which matches the file's words on a little-endian
// machine. The caller keeps offset + 4 within the vector, as operator[] checks nothing.
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, &bytes[offset], 4);
    return value;
}

// Every texel names its face, level and place, so that the file's order shows.
CubeLevels NumberedCube(int edge, int levels)
{
    CubeLevels cube;
    cube.edge = edge;
    for (int level = 0; level < levels; ++level) {
        const int side = MipEdge(edge, level);
        std::vector<uint32_t> texels;
        // The faces of one level lie one after another in a single vector, so texel i of a face is
        // at face * side * side + i. In a 16 cube, face 2, level 1, index 5 becomes 0xFF210005.
        for (int face = 0; face < 6; ++face)
            for (int i = 0; i < side * side; ++i)
                texels.push_back(0xFF000000u | static_cast<uint32_t>(face) << 20 | static_cast<uint32_t>(level) << 16 |
                                 static_cast<uint32_t>(i));
        cube.levels.push_back(texels);
    }
    return cube;
}

struct FileCase {
    TexelFormat format;
    int edge;
    bool mips;
};

// "argb_16_mips": the format, the edge, and whether the chain is there.
std::string CaseName(const FileCase& c)
{
    // GoogleTest needs a different name for each case, made of letters, digits and underscores;
    // the suffix separates two cases that share format and edge.
    return std::string(c.format == TexelFormat::argb ? "argb" : "dxt1") + "_" + std::to_string(c.edge) +
           (c.mips ? "_mips" : "");
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FileCase; otherwise a failure shows the case as raw bytes.
void PrintTo(const FileCase& c, std::ostream* out)
{
    *out << CaseName(c);
}

class DdsCubeFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(DdsCubeFile, PassesTheModulesCheckWithEveryLevelInPlace)
{
    const FileCase& c = GetParam();
    const int levels = c.mips ? FullMipCount(c.edge) : 1;
    const CubeLevels cube = NumberedCube(c.edge, levels);
    const std::vector<uint8_t> bytes = EncodeDdsCubeMap(cube, c.format);
    EXPECT_TRUE(IsCompleteDdsCubeMap(bytes.data(), bytes.size()));

    size_t faceBytes = 0;
    for (int level = 0; level < levels; ++level) {
        const size_t side = static_cast<size_t>(MipEdge(c.edge, level));
        // DXT1 spends 8 bytes on each 4 x 4 block, and the rounding up keeps a whole block for
        // sides 2 and 1. With mips, a 16 face takes 128 + 32 + 8 + 8 + 8 = 184 bytes; in argb it
        // takes 1024 + 256 + 64 + 16 + 4 = 1364.
        faceBytes += c.format == TexelFormat::argb ? side * side * 4 : ((side + 3) / 4) * ((side + 3) / 4) * 8;
    }
    EXPECT_EQ(bytes.size(), kDdsDataOffset + 6 * faceBytes);
    EXPECT_EQ(WordAt(bytes, kDdsOffsetMipMapCount), static_cast<uint32_t>(levels));
    // Compared with levels rather than c.mips, since a 1 x 1 cube has a single level even when the
    // chain is asked for.
    EXPECT_EQ((WordAt(bytes, kDdsOffsetCaps) & 0x400000) != 0, levels > 1);  // the mip-map cap
    if (c.format == TexelFormat::dxt1) {
        EXPECT_EQ(WordAt(bytes, kDdsOffsetFourCc), kDdsFourCcDxt1);
        // Compressed blocks can't be matched word for word with the source texels; the DXT1 test
        // below decodes them instead.
        return;
    }
    // A8R8G8B8: each face's whole chain, then the next face.
    size_t offset = kDdsDataOffset;
    // The offset runs on through all three loops, so one missing or extra word shifts everything
    // after it. The file goes by face and then level while the cube goes by level and then face,
    // hence the index. ASSERT stops at the first mismatch, which keeps the 1024 case from flooding
    // the log.
    for (int face = 0; face < 6; ++face)
        for (int level = 0; level < levels; ++level) {
            const int side = MipEdge(c.edge, level);
            for (int i = 0; i < side * side; ++i, offset += 4)
                ASSERT_EQ(WordAt(bytes, offset), cube.levels[level][static_cast<size_t>(face) * side * side + i])
                    << face << " " << level << " " << i;
        }
}

INSTANTIATE_TEST_SUITE_P(Formats, DdsCubeFile,
                         ::testing::Values(FileCase{TexelFormat::argb, 16, false},
                                           FileCase{TexelFormat::argb, 16, true}, FileCase{TexelFormat::argb, 1, true},
                                           FileCase{TexelFormat::dxt1, 16, false},
                                           FileCase{TexelFormat::dxt1, 16, true}, FileCase{TexelFormat::dxt1, 4, true},
                                           FileCase{TexelFormat::argb, 1024, true}),
                         [](const auto& info) { return CaseName(info.param); });

// A mip texel is the mean of the four beneath it, on every face.
TEST(CubeMipLevels, EachTexelIsTheMeanOfTheFourBeneathIt)
{
    CubeImage fine;
    fine.edge = 8;
    // Blue holds the running index, so it tells neighbouring texels apart: the first coarse texel
    // averages 0, 1, 8 and 9 to 4.5.
    for (int i = 0; i < 6 * 64; ++i)
        fine.texels.push_back({static_cast<float>(i % 7), static_cast<float>(i % 13), static_cast<float>(i)});
    const std::vector<CubeImage> chain = ResampleMipChain(fine, 4, "test");
    // The chain starts at the requested edge 4, not at the source's 8, giving edges 4, 2 and 1.
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[1].edge, 2);
    EXPECT_EQ(chain[2].edge, 1);
    const CubeImage& coarse = chain[0];
    for (int face = 0; face < 6; ++face)
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                float mean = 0.0f;
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i)
                        mean += fine.At(face, 2 * column + i, 2 * row + j).b / 4.0f;
                EXPECT_FLOAT_EQ(coarse.At(face, column, row).b, mean) << face << " " << column << " " << row;
            }
}

// DXT1 keeps a detailed sky to within the stated loss.
TEST(DdsCubeFileDxt1, ADecodedFaceIsCloseToTheUncompressedOne)
{
    constexpr double kMinimumPsnr = 38.0;  // dB over the 8-bit RGB channels; 41.7 to 45.6 when written
    PanoramaMapSettings settings;
    settings.edge = 64;
    const CubeLevels map = MakePanoramaMap(DetailedPanorama(), settings);
    const std::vector<uint8_t> bytes = EncodeDdsCubeMap(map, TexelFormat::dxt1);
    // A size in bytes: 16 x 16 blocks of 8, or 2048. It serves as the stride between faces only
    // while the map has one level; with mips, each face's smaller levels would come in between.
    const size_t faceBlocks = (64 / 4) * (64 / 4) * 8;
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        std::vector<uint8_t> rgba(64 * 64 * 4);
        squish::DecompressImage(rgba.data(), 64, 64, &bytes[kDdsDataOffset + face * faceBlocks], squish::kDxt1);
        double squaredError = 0.0;
        for (int i = 0; i < 64 * 64; ++i) {
            const uint32_t original = map.levels[0][static_cast<size_t>(face) * 64 * 64 + i];
            const int decoded[3] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]};
            for (int c = 0; c < 3; ++c) {
                // squish writes bytes in the order R, G, B, A, while the source word has red at
                // bit 16, so c = 0, 1, 2 takes shifts 16, 8, 0.
                const double difference = ChannelOf(original, 16 - 8 * c) - decoded[c];
                squaredError += difference * difference;
            }
        }
        // The bound of 38 dB allows a mean squared error of about 10.3, or roughly 3.2 steps of
        // 255 per channel. A perfect match divides by zero and gives infinity, which still passes.
        const double psnr = 10.0 * std::log10(255.0 * 255.0 / (squaredError / (64 * 64 * 3)));
        EXPECT_GE(psnr, kMinimumPsnr);
    }
}

}  // namespace
