// Whether the bytes of an image file are a complete six-face DDS cube map
// that D3DX loads quickly and draws correctly here, and if not, which rule
// refuses them. Wine's D3DX loader adds up a cube map's face sizes in 32-bit
// arithmetic without an overflow check, reads palette-indexed formats
// through a palette the file need not have, and builds the mip chain of a
// single-level file in seconds; only files that pass this check (done in
// 64-bit arithmetic) reach it. The module keeps the answer to itself; the
// authoring tools and the host print the reason's text.
#pragma once

#include <cstddef>
#include <cstdint>

// The bounds keep the load of any accepted file at about half a second or
// less in Activate here (bench/windows/activate_timing.cpp; the figures are
// in docs/hostile-input.md) and its memory within reason for a 32-bit host
// that holds three such maps:
// - faces of at most 2048 texels: a 2048 DXT5 cube with its mip chain loads
//   in about 0.13 s, DXT1 in 0.09 s;
// - when the file holds a single level, whose mip chain D3DX then builds,
//   at most 1024 texels (0.2 s for A8R8G8B8, 0.25-0.4 s for DXT1 and DXT3,
//   three to four times that at 2048), and 512 for DXT5 (0.12-0.16 s; at
//   1024 it takes 0.5-0.6 s);
// - files of at most 64 MiB: the largest A8R8G8B8 cube is then 1024 texels
//   with its chain (32 MiB, 0.12 s).
constexpr uint32_t kMaxDdsCubeEdge = 2048;
constexpr uint32_t kMaxDdsSingleLevelCubeEdge = 1024;
constexpr uint32_t kMaxDdsSingleLevelDxt5CubeEdge = 512;
constexpr uint64_t kMaxDdsCubeFileBytes = 64u * 1024u * 1024u;

// The first rule, in this order, that a file breaks.
enum class DdsCubeVerdict {
    Loads,
    Empty,                 // no bytes at all
    FileOverBound,         // longer than kMaxDdsCubeFileBytes
    NotDds,                // no "DDS " magic, or header sizes other than 124 and 32
    HeaderCut,             // the magic, then less than a whole header
    NotCubeMap,            // a 2-D texture or a volume
    FaceMissing,           // a cube map without all six face flags
    FacesNotSquare,        // width 0, or height and width differ
    FacesOverBound,        // faces over kMaxDdsCubeEdge
    TooManyLevels,         // more mip levels than the chain from the face size has
    PaletteFormat,         // palette-indexed
    UnlistedFormat,        // any other format but A8R8G8B8, X8R8G8B8, DXT1, DXT3, DXT5
    SingleLevelOverBound,  // one level (D3DX builds the chain) and faces over its bound
    Truncated,             // fewer bytes than the six faces of every level need (the last reason)
};

DdsCubeVerdict CheckDdsCubeMap(const uint8_t* bytes, size_t size);

// The words that follow a file's name in a message, e.g. "is not a DDS
// file"; empty for Loads. The module's bounds are in the words.
const char* DdsCubeVerdictText(DdsCubeVerdict verdict);

// True when the check finds nothing wrong.
inline bool IsCompleteDdsCubeMap(const uint8_t* bytes, size_t size)
{
    return CheckDdsCubeMap(bytes, size) == DdsCubeVerdict::Loads;
}
