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
// singleLevelEdge bounds the faces of a file whose mip chain D3DX builds.
// A format that is refused has a refusal other than Loads.
struct TexelBlocks {
    uint32_t blockEdge;
    uint32_t blockBytes;
    uint32_t singleLevelEdge;
    DdsCubeVerdict refusal = DdsCubeVerdict::Loads;
};

constexpr TexelBlocks kNotVouchedFor = {1, 0, 0, DdsCubeVerdict::UnlistedFormat};
constexpr TexelBlocks kPaletteIndexed = {1, 0, 0, DdsCubeVerdict::PaletteFormat};

// The pixel formats that are loaded and drawn correctly here, each told by
// exactly its flags, and for RGB its bit count and masks. Anything else is
// refused, however D3DX might read it: a palette-indexed format, for one,
// sends Wine's D3DX through a palette the file does not have.
TexelBlocks BlocksOf(const uint8_t* bytes)
{
    const uint32_t flags = ReadWord(bytes, kDdsOffsetPixelFormatFlags);
    // Some writers mark DXT1 with alpha; the flag changes nothing in a
    // FourCC format.
    if ((flags & ~kDdsPixelAlphaPixels) == kDdsPixelFourCc) {
        switch (ReadWord(bytes, kDdsOffsetFourCc)) {
        case kDdsFourCcDxt1: return {4, 8, kMaxDdsSingleLevelCubeEdge};
        case kDdsFourCcDxt3: return {4, 16, kMaxDdsSingleLevelCubeEdge};
        case kDdsFourCcDxt5: return {4, 16, kMaxDdsSingleLevelDxt5CubeEdge};
        default: return kNotVouchedFor;
        }
    }
    if (flags & kDdsPixelPaletteIndexed8)
        return kPaletteIndexed;
    const bool eightBitChannels =
        ReadWord(bytes, kDdsOffsetBitCount) == 32 && ReadWord(bytes, kDdsOffsetRedMask) == 0x00FF0000 &&
        ReadWord(bytes, kDdsOffsetGreenMask) == 0x0000FF00 && ReadWord(bytes, kDdsOffsetBlueMask) == 0x000000FF;
    if (!eightBitChannels)
        return kNotVouchedFor;
    const uint32_t alphaMask = ReadWord(bytes, kDdsOffsetAlphaMask);
    if (flags == (kDdsPixelRgb | kDdsPixelAlphaPixels) && alphaMask == 0xFF000000)
        return {1, 4, kMaxDdsSingleLevelCubeEdge};  // A8R8G8B8
    if (flags == kDdsPixelRgb && alphaMask == 0)
        return {1, 4, kMaxDdsSingleLevelCubeEdge};  // X8R8G8B8
    return kNotVouchedFor;
}

}  // namespace

DdsCubeVerdict CheckDdsCubeMap(const uint8_t* bytes, size_t size)
{
    if (!bytes || size == 0)
        return DdsCubeVerdict::Empty;
    if (size > kMaxDdsCubeFileBytes)
        return DdsCubeVerdict::FileOverBound;
    if (size < 4 || ReadWord(bytes, 0) != kDdsMagic)
        return DdsCubeVerdict::NotDds;
    if (size < kDdsDataOffset)
        return DdsCubeVerdict::HeaderCut;
    if (ReadWord(bytes, kDdsOffsetHeaderSize) != kDdsHeaderSize ||
        ReadWord(bytes, kDdsOffsetPixelFormatSize) != kDdsPixelFormatSize)
        return DdsCubeVerdict::NotDds;

    const uint32_t caps2 = ReadWord(bytes, kDdsOffsetCaps2);
    if (!(caps2 & kDdsCaps2CubeMap) || (caps2 & kDdsCaps2Volume))
        return DdsCubeVerdict::NotCubeMap;
    if ((caps2 & kDdsCaps2AllFaces) != kDdsCaps2AllFaces)
        return DdsCubeVerdict::FaceMissing;

    const uint32_t edge = ReadWord(bytes, kDdsOffsetWidth);
    if (edge == 0 || ReadWord(bytes, kDdsOffsetHeight) != edge)
        return DdsCubeVerdict::FacesNotSquare;
    if (edge > kMaxDdsCubeEdge)
        return DdsCubeVerdict::FacesOverBound;

    // Counted whether or not the header's flag claims it: a loader that
    // believes the count must find every level it names.
    const uint32_t levels = std::max<uint32_t>(1, ReadWord(bytes, kDdsOffsetMipMapCount));
    if (levels > FullMipChainLength(edge))
        return DdsCubeVerdict::TooManyLevels;
    const TexelBlocks blocks = BlocksOf(bytes);
    if (blocks.refusal != DdsCubeVerdict::Loads)
        return blocks.refusal;
    // D3DX builds the whole chain of a file that holds one level (or whose
    // count it does not believe, without the header's flag).
    const bool loaderBuildsChain = levels == 1 || !(ReadWord(bytes, kDdsOffsetFlags) & kDdsFlagMipMapCount);
    if (loaderBuildsChain && edge > blocks.singleLevelEdge)
        return DdsCubeVerdict::SingleLevelOverBound;

    uint64_t faceBytes = 0;
    for (uint32_t level = 0; level < levels; ++level) {
        const uint64_t levelEdge = std::max<uint32_t>(1, edge >> level);
        const uint64_t blocksPerRow = (levelEdge + blocks.blockEdge - 1) / blocks.blockEdge;
        faceBytes += blocksPerRow * blocksPerRow * blocks.blockBytes;
    }
    if (6 * faceBytes > static_cast<uint64_t>(size - kDdsDataOffset))
        return DdsCubeVerdict::Truncated;
    return DdsCubeVerdict::Loads;
}

const char* DdsCubeVerdictText(DdsCubeVerdict verdict)
{
    switch (verdict) {
    case DdsCubeVerdict::Loads: return "";
    case DdsCubeVerdict::Empty: return "is empty";
    case DdsCubeVerdict::FileOverBound: return "is larger than the 64 MiB the module loads";
    case DdsCubeVerdict::NotDds: return "is not a DDS file";
    case DdsCubeVerdict::HeaderCut: return "is cut short inside its DDS header";
    case DdsCubeVerdict::NotCubeMap: return "is a DDS file but not a cube map";
    case DdsCubeVerdict::FaceMissing: return "is a cube map without all six faces";
    case DdsCubeVerdict::FacesNotSquare: return "has faces that are not square (or of no size)";
    case DdsCubeVerdict::FacesOverBound: return "has faces over the 2048 texels the module loads";
    case DdsCubeVerdict::TooManyLevels: return "names more mip levels than its faces have";
    case DdsCubeVerdict::PaletteFormat:
        return "is palette-indexed: the module loads only A8R8G8B8, X8R8G8B8, DXT1, DXT3 and DXT5";
    case DdsCubeVerdict::UnlistedFormat:
        return "is in a format the module does not load (only A8R8G8B8, X8R8G8B8, DXT1, DXT3 and DXT5, no DX10 "
               "header)";
    case DdsCubeVerdict::SingleLevelOverBound:
        return "holds a single mip level with faces over 1024 texels (512 for DXT5), whose chain would take D3DX "
               "too long to build: write the mip levels (glomera-cubemaps --mips) or smaller faces";
    case DdsCubeVerdict::Truncated: return "is cut short: its header names more bytes than the file holds";
    }
    return "is not a DDS file";
}
