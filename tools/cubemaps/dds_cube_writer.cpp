#include "tools/cubemaps/dds_cube_writer.h"

#include <cstdio>

#include "render/dds_layout.h"

namespace {

void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

bool WriteDdsCubeMap(const std::string& path, int edge, const std::vector<uint32_t>& faces)
{
    const uint32_t side = static_cast<uint32_t>(edge);
    std::vector<uint8_t> bytes(kDdsDataOffset + faces.size() * 4, 0);
    PutWord(bytes, 0, kDdsMagic);
    PutWord(bytes, kDdsOffsetHeaderSize, kDdsHeaderSize);
    PutWord(bytes, kDdsOffsetFlags,
            kDdsFlagCaps | kDdsFlagHeight | kDdsFlagWidth | kDdsFlagPitch | kDdsFlagPixelFormat | kDdsFlagMipMapCount);
    PutWord(bytes, kDdsOffsetHeight, side);
    PutWord(bytes, kDdsOffsetWidth, side);
    PutWord(bytes, kDdsOffsetPitch, side * 4);
    PutWord(bytes, kDdsOffsetMipMapCount, 1);
    PutWord(bytes, kDdsOffsetPixelFormatSize, kDdsPixelFormatSize);
    PutWord(bytes, kDdsOffsetPixelFormatFlags, kDdsPixelRgb | kDdsPixelAlphaPixels);
    PutWord(bytes, kDdsOffsetBitCount, 32);
    PutWord(bytes, kDdsOffsetRedMask, 0x00FF0000);
    PutWord(bytes, kDdsOffsetGreenMask, 0x0000FF00);
    PutWord(bytes, kDdsOffsetBlueMask, 0x000000FF);
    PutWord(bytes, kDdsOffsetAlphaMask, 0xFF000000);
    PutWord(bytes, kDdsOffsetCaps, kDdsCapsComplex | kDdsCapsTexture);
    PutWord(bytes, kDdsOffsetCaps2, kDdsCaps2CubeMap | kDdsCaps2AllFaces);
    for (size_t i = 0; i < faces.size(); ++i)
        PutWord(bytes, kDdsDataOffset + 4 * i, faces[i]);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
    return std::fclose(file) == 0 && written;
}
