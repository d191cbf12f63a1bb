// Every cube-map format the module accepts, drawn: a skybox of one flat
// colour in each format must show that colour, as the A8R8G8B8 one does.
// Large areas are averaged; no exact pixel is compared.
#include "render/dds_layout.h"
#include "render_fixture.h"

namespace {

using CubeMapFormats = RenderTest;

// 0xFF8210 is exact in DXT's 5:6:5 colours.
constexpr uint8_t kRed = 0xFF, kGreen = 0x82, kBlue = 0x10;
constexpr uint16_t kColour565 = (kRed >> 3) << 11 | (kGreen >> 2) << 5 | (kBlue >> 3);

void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

struct Format {
    const char* name;
    uint32_t flags;
    uint32_t fourCc;
    uint32_t alphaMask;
    std::vector<uint8_t> block;  // one texel, or one 4 x 4 block
};

std::vector<Format> ListedFormats()
{
    const std::vector<uint8_t> colourBlock = {
        kColour565 & 0xFF, kColour565 >> 8, kColour565 & 0xFF, kColour565 >> 8, 0, 0, 0, 0};
    std::vector<uint8_t> dxt3(8, 0xFF);  // explicit alpha 15 everywhere
    dxt3.insert(dxt3.end(), colourBlock.begin(), colourBlock.end());
    std::vector<uint8_t> dxt5 = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0};  // both alpha ends 255
    dxt5.insert(dxt5.end(), colourBlock.begin(), colourBlock.end());
    return {
        {"A8R8G8B8", kDdsPixelRgb | kDdsPixelAlphaPixels, 0, 0xFF000000, {kBlue, kGreen, kRed, 0xFF}},
        {"X8R8G8B8", kDdsPixelRgb, 0, 0, {kBlue, kGreen, kRed, 0x00}},  // the unused byte 0, drawn opaque
        {"DXT1", kDdsPixelFourCc, kDdsFourCcDxt1, 0, colourBlock},
        {"DXT3", kDdsPixelFourCc, kDdsFourCcDxt3, 0, dxt3},
        {"DXT5", kDdsPixelFourCc, kDdsFourCcDxt5, 0, dxt5},
    };
}

// Six 16 x 16 faces of one colour, one level.
std::vector<uint8_t> FlatCubeMap(const Format& format)
{
    constexpr uint32_t kEdge = 16;
    const size_t units = format.fourCc ? (kEdge / 4) * (kEdge / 4) : kEdge * kEdge;
    std::vector<uint8_t> bytes(kDdsDataOffset, 0);
    for (size_t i = 0; i < 6 * units; ++i)
        bytes.insert(bytes.end(), format.block.begin(), format.block.end());
    PutWord(bytes, 0, kDdsMagic);
    PutWord(bytes, kDdsOffsetHeaderSize, kDdsHeaderSize);
    PutWord(bytes, kDdsOffsetFlags, kDdsFlagCaps | kDdsFlagHeight | kDdsFlagWidth | kDdsFlagPixelFormat);
    PutWord(bytes, kDdsOffsetHeight, kEdge);
    PutWord(bytes, kDdsOffsetWidth, kEdge);
    PutWord(bytes, kDdsOffsetPixelFormatSize, kDdsPixelFormatSize);
    PutWord(bytes, kDdsOffsetPixelFormatFlags, format.flags);
    PutWord(bytes, kDdsOffsetFourCc, format.fourCc);
    if (!format.fourCc) {
        PutWord(bytes, kDdsOffsetBitCount, 32);
        PutWord(bytes, kDdsOffsetRedMask, 0x00FF0000);
        PutWord(bytes, kDdsOffsetGreenMask, 0x0000FF00);
        PutWord(bytes, kDdsOffsetBlueMask, 0x000000FF);
        PutWord(bytes, kDdsOffsetAlphaMask, format.alphaMask);
    }
    PutWord(bytes, kDdsOffsetCaps, kDdsCapsComplex | kDdsCapsTexture);
    PutWord(bytes, kDdsOffsetCaps2, kDdsCaps2CubeMap | kDdsCaps2AllFaces);
    return bytes;
}

}  // namespace

TEST_F(CubeMapFormats, EveryListedFormatDrawsItsColour)
{
    for (const Format& format : ListedFormats()) {
        SCOPED_TRACE(format.name);
        WriteTexture("cube.dds", FlatCubeMap(format));
        StartRun();
        ASSERT_NE(gModule.resources.environmentTexture, nullptr);
        gModule.blobby->blobCount = 0;  // the skybox alone
        Frame();
        const Picture picture = ReadBackBuffer();
        ASSERT_FALSE(picture.pixels.empty());
        const Picture::Mean mean = picture.MeanOf(8, 8, picture.width - 8, picture.height - 8);
        EXPECT_NEAR(mean.r, kRed, 6);
        EXPECT_NEAR(mean.g, kGreen, 6);
        EXPECT_NEAR(mean.b, kBlue, 6);
        Stop();
    }
}
