// Cube maps too large to keep in the repository, made when a test or a
// benchmark needs them: complete six-face DDS files of any edge, mip count
// and listed format. The texels are a cheap pattern, which costs D3DX as much
// to load as a picture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "render/dds_layout.h"

struct GeneratedCubeMap {
    const char* format;  // for reports
    uint32_t fourCc;     // 0: A8R8G8B8
    uint32_t edge;
    uint32_t levels;  // 0: the whole chain down to 1 x 1
};

inline std::string CubeMapBytes(const GeneratedCubeMap& map)
{
    const uint32_t levels = map.levels ? map.levels : FullMipChainLength(map.edge);
    const uint64_t blockEdge = map.fourCc ? 4 : 1;
    const uint64_t blockBytes = map.fourCc == kDdsFourCcDxt1 ? 8 : map.fourCc ? 16 : 4;
    uint64_t faceBytes = 0;
    for (uint32_t level = 0; level < levels; ++level) {
        const uint64_t blocks = (std::max<uint64_t>(1, map.edge >> level) + blockEdge - 1) / blockEdge;
        faceBytes += blocks * blocks * blockBytes;
    }
    std::string bytes(kDdsDataOffset + 6 * faceBytes, '\0');
    for (size_t i = kDdsDataOffset; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 2654435761u >> 13);
    auto put = [&bytes](size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<char>(value >> (8 * i));
    };
    put(0, kDdsMagic);
    put(kDdsOffsetHeaderSize, kDdsHeaderSize);
    put(kDdsOffsetFlags, kDdsFlagCaps | kDdsFlagHeight | kDdsFlagWidth | kDdsFlagPixelFormat | kDdsFlagMipMapCount);
    put(kDdsOffsetHeight, map.edge);
    put(kDdsOffsetWidth, map.edge);
    put(kDdsOffsetMipMapCount, levels);
    put(kDdsOffsetPixelFormatSize, kDdsPixelFormatSize);
    if (map.fourCc) {
        put(kDdsOffsetPixelFormatFlags, kDdsPixelFourCc);
        put(kDdsOffsetFourCc, map.fourCc);
    } else {
        put(kDdsOffsetPixelFormatFlags, kDdsPixelRgb | kDdsPixelAlphaPixels);
        put(kDdsOffsetBitCount, 32);
        put(kDdsOffsetRedMask, 0x00FF0000);
        put(kDdsOffsetGreenMask, 0x0000FF00);
        put(kDdsOffsetBlueMask, 0x000000FF);
        put(kDdsOffsetAlphaMask, 0xFF000000);
    }
    put(kDdsOffsetCaps, kDdsCapsComplex | kDdsCapsTexture);
    put(kDdsOffsetCaps2, kDdsCaps2CubeMap | kDdsCaps2AllFaces);
    return bytes;
}
