// The parts of the DirectDraw Surface (DDS) file layout that the module's
// cube-map check reads and the cube-map tool writes. All fields are
// little-endian 32-bit words at the byte offsets below, counted from the
// start of the file (the 4-byte magic, then the 124-byte header).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kDdsMagic = 0x20534444;  // "DDS "
constexpr uint32_t kDdsHeaderSize = 124;
constexpr uint32_t kDdsPixelFormatSize = 32;
constexpr size_t kDdsDataOffset = 4 + kDdsHeaderSize;

constexpr size_t kDdsOffsetHeaderSize = 4;
constexpr size_t kDdsOffsetFlags = 8;
constexpr size_t kDdsOffsetHeight = 12;
constexpr size_t kDdsOffsetWidth = 16;
constexpr size_t kDdsOffsetPitch = 20;
constexpr size_t kDdsOffsetMipMapCount = 28;
constexpr size_t kDdsOffsetPixelFormatSize = 76;
constexpr size_t kDdsOffsetPixelFormatFlags = 80;
constexpr size_t kDdsOffsetFourCc = 84;
constexpr size_t kDdsOffsetBitCount = 88;
constexpr size_t kDdsOffsetRedMask = 92;
constexpr size_t kDdsOffsetGreenMask = 96;
constexpr size_t kDdsOffsetBlueMask = 100;
constexpr size_t kDdsOffsetAlphaMask = 104;
constexpr size_t kDdsOffsetCaps = 108;
constexpr size_t kDdsOffsetCaps2 = 112;

// Header flags.
constexpr uint32_t kDdsFlagCaps = 0x1;
constexpr uint32_t kDdsFlagHeight = 0x2;
constexpr uint32_t kDdsFlagWidth = 0x4;
constexpr uint32_t kDdsFlagPitch = 0x8;
constexpr uint32_t kDdsFlagPixelFormat = 0x1000;
constexpr uint32_t kDdsFlagMipMapCount = 0x20000;

// Pixel format flags.
constexpr uint32_t kDdsPixelAlphaPixels = 0x1;
constexpr uint32_t kDdsPixelAlpha = 0x2;
constexpr uint32_t kDdsPixelFourCc = 0x4;
constexpr uint32_t kDdsPixelPaletteIndexed8 = 0x20;
constexpr uint32_t kDdsPixelRgb = 0x40;
constexpr uint32_t kDdsPixelLuminance = 0x20000;
constexpr uint32_t kDdsPixelBumpDuDv = 0x80000;

constexpr uint32_t kDdsFourCcDxt1 = 0x31545844;  // "DXT1"
constexpr uint32_t kDdsFourCcDxt3 = 0x33545844;  // "DXT3"
constexpr uint32_t kDdsFourCcDxt5 = 0x35545844;  // "DXT5"

// Capability flags.
constexpr uint32_t kDdsCapsComplex = 0x8;
constexpr uint32_t kDdsCapsTexture = 0x1000;
constexpr uint32_t kDdsCaps2CubeMap = 0x200;
constexpr uint32_t kDdsCaps2AllFaces = 0xFC00;  // +X, -X, +Y, -Y, +Z, -Z
constexpr uint32_t kDdsCaps2Volume = 0x200000;

// The number of levels of a full mip chain, from `edge` down to 1 x 1.
constexpr uint32_t FullMipChainLength(uint32_t edge)
{
    uint32_t levels = 1;
    while (edge > 1) {
        edge /= 2;
        ++levels;
    }
    return levels;
}
