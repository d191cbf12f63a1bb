// Six faces of linear radiance, and the area-filtered resampling that moves
// an image from a panorama or a finer cube onto them.
#pragma once

#include <string>
#include <vector>

#include "tools/cubemaps/colour.h"
#include "tools/cubemaps/panorama.h"

struct CubeImage {
    int edge = 0;
    std::vector<Rgb> texels;  // face by face in Direct3D's order, rows from the top

    Rgb& At(int face, int column, int row) { return texels[(static_cast<size_t>(face) * edge + row) * edge + column]; }
    const Rgb& At(int face, int column, int row) const
    {
        return texels[(static_cast<size_t>(face) * edge + row) * edge + column];
    }
};

// The nearest texel along a direction (any length but zero).
Rgb SampleCube(const CubeImage& cube, const Vec3& direction);

// Each texel the mean of the panorama, turned by turn, over the texel's
// area, taken at enough evenly spread points that every panorama texel
// under it is seen.
CubeImage ResamplePanorama(const Panorama& panorama, const PanoramaTurn& turn, int edge, const std::string& label);

// The same from a finer cube: levels 1 to levels - 1 of its mip chain, each
// at max(1, edge >> level), every one from finest itself, in one stage of
// work (and of progress).
std::vector<CubeImage> ResampleMipChain(const CubeImage& finest, int levels, const std::string& label);
