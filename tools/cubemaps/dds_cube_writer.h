// Writing six faces as an uncompressed A8R8G8B8 DDS cube map with one mip
// level: the form that Wine's D3DX loads (no DX10 header, all six faces).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// faces holds six faces of edge x edge texels each, 0xAARRGGBB, face by
// face in Direct3D's order and row by row from the top. False if the file
// cannot be written.
bool WriteDdsCubeMap(const std::string& path, int edge, const std::vector<uint32_t>& faces);
