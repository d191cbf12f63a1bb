#include "tools/cubemaps/cube_image.h"

#include <algorithm>
#include <cmath>

#include "tools/cubemaps/cube_faces.h"
#include "tools/cubemaps/parallel_rows.h"
#include "tools/cubemaps/vector_math.h"

namespace {

// Fills row faceRow (face * edge + row) of cube with the mean of lookup()
// at perAxis x perAxis points spread evenly over each texel's square on its
// face.
template <typename Lookup>
void SupersampleRow(CubeImage& cube, int perAxis, const Lookup& lookup, int faceRow)
{
    const int edge = cube.edge;
    const float texelSize = 2.0f / static_cast<float>(edge);
    const float step = texelSize / static_cast<float>(perAxis);
    const double weight = 1.0 / (static_cast<double>(perAxis) * perAxis);
    const int face = faceRow / edge;
    const int row = faceRow % edge;
    for (int column = 0; column < edge; ++column) {
        double sum[3] = {0.0, 0.0, 0.0};
        for (int j = 0; j < perAxis; ++j) {
            const float t = -1.0f + texelSize * static_cast<float>(row) + step * (static_cast<float>(j) + 0.5f);
            for (int i = 0; i < perAxis; ++i) {
                const float s = -1.0f + texelSize * static_cast<float>(column) + step * (static_cast<float>(i) + 0.5f);
                const Rgb value = lookup(FaceDirection(face, s, t));
                sum[0] += value.r;
                sum[1] += value.g;
                sum[2] += value.b;
            }
        }
        cube.At(face, column, row) = {static_cast<float>(sum[0] * weight), static_cast<float>(sum[1] * weight),
                                      static_cast<float>(sum[2] * weight)};
    }
}

CubeImage EmptyCube(int edge)
{
    CubeImage cube;
    cube.edge = edge;
    cube.texels.resize(static_cast<size_t>(6) * edge * edge);
    return cube;
}

// A coarser cube's texels from the finer one's, as many points a side as
// finer texels span a coarser one.
int PointsPerAxis(const CubeImage& source, int edge)
{
    return std::max(1, (source.edge + edge - 1) / edge);
}

}  // namespace

Rgb SampleCube(const CubeImage& cube, const Vec3& direction)
{
    const FacePoint point = FacePointOf(direction);
    const auto index = [&cube](float coordinate) {
        const int i = static_cast<int>(std::floor((coordinate + 1.0f) * 0.5f * static_cast<float>(cube.edge)));
        return std::min(cube.edge - 1, std::max(0, i));
    };
    return cube.At(point.face, index(point.s), index(point.t));
}

CubeImage ResamplePanorama(const Panorama& panorama, const PanoramaTurn& turn, int edge, const std::string& label)
{
    // A texel at a face's centre spans 2 / edge radians, a panorama texel
    // 2 pi / width; two points per panorama texel keep the box filter fed.
    const float panoramaTexels = (2.0f / static_cast<float>(edge)) / (6.2831853f / static_cast<float>(panorama.width));
    const int perAxis = std::max(2, static_cast<int>(std::ceil(2.0f * panoramaTexels)));
    const auto lookup = [&](const Vec3& d) { return SamplePanorama(panorama, Turned(turn, Normalised(d))); };
    CubeImage cube = EmptyCube(edge);
    ForEachRow(
        6 * edge, [&](int faceRow) { SupersampleRow(cube, perAxis, lookup, faceRow); }, label);
    return cube;
}

std::vector<CubeImage> ResampleMipChain(const CubeImage& finest, int levels, const std::string& label)
{
    std::vector<CubeImage> chain;
    std::vector<int> firstRow;  // of each level, counting the rows of all levels in turn
    int rows = 0;
    for (int level = 1; level < levels; ++level) {
        chain.push_back(EmptyCube(std::max(1, finest.edge >> level)));
        firstRow.push_back(rows);
        rows += 6 * chain.back().edge;
    }
    const auto lookup = [&finest](const Vec3& d) { return SampleCube(finest, d); };
    ForEachRow(
        rows,
        [&](int row) {
            const size_t level =
                static_cast<size_t>(std::upper_bound(firstRow.begin(), firstRow.end(), row) - firstRow.begin()) - 1;
            CubeImage& cube = chain[level];
            SupersampleRow(cube, PointsPerAxis(finest, cube.edge), lookup, row - firstRow[level]);
        },
        label);
    return chain;
}
