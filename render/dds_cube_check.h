// Whether the bytes of an image file are a complete six-face DDS cube map.
// Wine's D3DX loader adds up a cube map's face sizes in 32-bit arithmetic
// without an overflow check, so a header with large enough dimensions makes
// it read far past the buffer. Only images that pass this check (done in
// 64-bit arithmetic) reach the loader.
#pragma once

#include <cstddef>
#include <cstdint>

// The largest cube edge accepted; Direct3D 9 devices go no further.
constexpr uint32_t kMaxDdsCubeEdge = 16384;

// True when the header is a DDS cube map with all six faces, square faces of
// at most kMaxDdsCubeEdge texels, a mip count no longer than the full chain,
// an uncompressed (8/16/24/32-bit) or DXT1/3/5 format, and the bytes of six
// faces of every mip level present in the size given.
bool IsCompleteDdsCubeMap(const uint8_t* bytes, size_t size);
