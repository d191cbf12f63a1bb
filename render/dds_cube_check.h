// Whether the bytes of an image file are a complete six-face DDS cube map
// that D3DX loads quickly and draws correctly here. Wine's D3DX loader adds
// up a cube map's face sizes in 32-bit arithmetic without an overflow check,
// reads palette-indexed formats through a palette the file need not have,
// and builds the mip chain of a single-level file in seconds; only files that
// pass this check (done in 64-bit arithmetic) reach it.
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

// True when the file is at most kMaxDdsCubeFileBytes long and its header is
// a DDS cube map with all six faces; square faces within the bounds above; a
// mip count no longer than the full chain; one of the formats A8R8G8B8,
// X8R8G8B8 (32-bit RGB, exactly those masks), DXT1, DXT3 or DXT5, and no
// other flag; and the bytes of six faces of every mip level present in the
// size given.
bool IsCompleteDdsCubeMap(const uint8_t* bytes, size_t size);
