#include "render/dds_cube_check.h"

#include <algorithm>

#include "render/dds_layout.h"

namespace {

uint32_t ReadWord(const uint8_t* bytes, size_t offset)
{
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

// Texels are stored in blocks of blockEdge x blockEdge; 1 for uncompressed.
struct TexelBlocks {
    uint32_t blockEdge;
    uint32_t blockBytes;
};

// The storage of the header's pixel format, or blockBytes 0 when it is a
// format the check does not vouch for.
TexelBlocks BlocksOf(const uint8_t* bytes)
{
    const uint32_t flags = ReadWord(bytes, kDdsOffsetPixelFormatFlags);
    if (flags & kDdsPixelFourCc) {
        switch (ReadWord(bytes, kDdsOffsetFourCc)) {
        case kDdsFourCcDxt1: return {4, 8};
        case kDdsFourCcDxt3:
        case kDdsFourCcDxt5: return {4, 16};
        default: return {1, 0};
        }
    }
    if (!(flags & (kDdsPixelRgb | kDdsPixelLuminance | kDdsPixelAlpha | kDdsPixelBumpDuDv)))
        return {1, 0};
    switch (ReadWord(bytes, kDdsOffsetBitCount)) {
    case 8: return {1, 1};
    case 16: return {1, 2};
    case 24: return {1, 3};
    case 32: return {1, 4};
    default: return {1, 0};
    }
}

uint32_t FullMipChainLength(uint32_t edge)
{
    uint32_t levels = 1;
    while (edge > 1) {
        edge /= 2;
        ++levels;
    }
    return levels;
}

}  // namespace

bool IsCompleteDdsCubeMap(const uint8_t* bytes, size_t size)
{
    if (!bytes || size < kDdsDataOffset)
        return false;
    if (ReadWord(bytes, 0) != kDdsMagic || ReadWord(bytes, kDdsOffsetHeaderSize) != kDdsHeaderSize ||
        ReadWord(bytes, kDdsOffsetPixelFormatSize) != kDdsPixelFormatSize)
        return false;

    const uint32_t caps2 = ReadWord(bytes, kDdsOffsetCaps2);
    if (!(caps2 & kDdsCaps2CubeMap) || (caps2 & kDdsCaps2AllFaces) != kDdsCaps2AllFaces || (caps2 & kDdsCaps2Volume))
        return false;

    const uint32_t edge = ReadWord(bytes, kDdsOffsetWidth);
    if (edge == 0 || edge > kMaxDdsCubeEdge || ReadWord(bytes, kDdsOffsetHeight) != edge)
        return false;

    // Counted whether or not the header's flag claims it: a loader that
    // believes the count must find every level it names.
    const uint32_t levels = std::max<uint32_t>(1, ReadWord(bytes, kDdsOffsetMipMapCount));
    if (levels > FullMipChainLength(edge))
        return false;

    const TexelBlocks blocks = BlocksOf(bytes);
    if (blocks.blockBytes == 0)
        return false;

    uint64_t faceBytes = 0;
    for (uint32_t level = 0; level < levels; ++level) {
        const uint64_t levelEdge = std::max<uint32_t>(1, edge >> level);
        const uint64_t blocksPerRow = (levelEdge + blocks.blockEdge - 1) / blocks.blockEdge;
        faceBytes += blocksPerRow * blocksPerRow * blocks.blockBytes;
    }
    return 6 * faceBytes <= static_cast<uint64_t>(size - kDdsDataOffset);
}
