// Writing DDS cube maps in the two forms that Wine's D3DX loads and the
// module's check accepts: uncompressed A8R8G8B8 or DXT1 (compressed with
// libsquish), all six faces, one mip level or the full chain, no DX10
// header.
#pragma once

#include "render/dds_layout.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TexelFormat { argb, dxt1 };

// levels[0] holds six faces of edge x edge texels, 0xAARRGGBB, face by face
// in Direct3D's order and row by row from the top; each further level the
// six faces at MipEdge(edge, level).
struct CubeLevels {
    int edge = 0;
    std::vector<std::vector<uint32_t>> levels;
};

// max(1, edge >> level).
int MipEdge(int edge, int level);

// The number of levels from edge down to 1 x 1.
inline int FullMipCount(int edge)
{
    return static_cast<int>(FullMipChainLength(static_cast<uint32_t>(edge)));
}

// The whole file. DXT1 needs an edge that is a multiple of 4.
std::vector<uint8_t> EncodeDdsCubeMap(const CubeLevels& cube, TexelFormat format);

// Writes bytes to a temporary file beside path and renames it over path, so
// that path is either the complete new file or untouched. False with a
// one-line reason in error.
bool WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
