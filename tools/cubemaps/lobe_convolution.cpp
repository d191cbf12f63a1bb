#include "tools/cubemaps/lobe_convolution.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/cubemaps/cube_faces.h"
#include "tools/cubemaps/parallel_rows.h"
#include "tools/cubemaps/vector_math.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kWeightCutoff = 1e-4;
constexpr double kTexelsAcrossReach = 24.0;
constexpr int kLargestSource = 1024;
constexpr int kTileEdge = 8;
constexpr int kBlockTiles = 8;
constexpr int kWeightTableSize = 4096;

struct SourceTexel {
    Vec3 direction;
    float solidAngle;
    Rgb radiance;
};

// Where on the sphere a square of a face lies: a lobe about d can reach
// it only where d . centre >= reachCosine.
struct Bound {
    Vec3 centre;
    float reachCosine;
};

// A square of source texels, skipped whole when the lobe cannot reach it.
struct Tile {
    Bound bound;
    size_t begin, end;  // its texels in Lobe::texels
};

// A square of kBlockTiles x kBlockTiles tiles, likewise: a sharp lobe
// reaches a few of a face's thousands of tiles, which are then found
// without testing each.
struct Block {
    Bound bound;
    size_t begin, end;  // its tiles in Lobe::tiles
};

// max(0, c)^n for c from the cutoff cosine up to 1, interpolated from a
// table: pow for every texel would dominate the run time.
struct WeightCurve {
    float lowest;  // cosine below which the weight is taken as 0
    float scale;   // table index per unit of cosine
    std::vector<float> table;

    float operator()(float cosine) const
    {
        if (cosine <= lowest)
            return 0.0f;
        const float at = std::min(static_cast<float>(kWeightTableSize - 1), (cosine - lowest) * scale);
        const int i = std::min(kWeightTableSize - 2, static_cast<int>(at));
        const float f = at - static_cast<float>(i);
        return table[i] + (table[i + 1] - table[i]) * f;
    }
};

struct Lobe {
    WeightCurve weight;
    std::vector<SourceTexel> texels;
    std::vector<Tile> tiles;
    std::vector<Block> blocks;
};

WeightCurve MakeWeightCurve(double exponent, double reach)
{
    WeightCurve curve;
    const double lowest = std::cos(reach);
    curve.lowest = static_cast<float>(lowest);
    curve.scale = static_cast<float>((kWeightTableSize - 1) / (1.0 - lowest));
    for (int i = 0; i < kWeightTableSize; ++i) {
        const double cosine = lowest + (1.0 - lowest) * i / (kWeightTableSize - 1);
        curve.table.push_back(static_cast<float>(std::pow(cosine, exponent)));
    }
    return curve;
}

// The texels from (left, top) to (right, bottom), exclusive, of a face of
// edge texels.
Bound BoundOf(int face, int left, int top, int right, int bottom, int edge, double reach)
{
    const float step = 2.0f / static_cast<float>(edge);
    const float s0 = -1.0f + step * static_cast<float>(left);
    const float s1 = -1.0f + step * static_cast<float>(right);
    const float t0 = -1.0f + step * static_cast<float>(top);
    const float t1 = -1.0f + step * static_cast<float>(bottom);
    Bound bound;
    bound.centre = Normalised(FaceDirection(face, 0.5f * (s0 + s1), 0.5f * (t0 + t1)));
    // The cone of directions within reach meets the face in a convex patch,
    // so the square's farthest point is a corner.
    double radius = 0.0;
    for (const Vec3& corner : {FaceDirection(face, s0, t0), FaceDirection(face, s1, t0), FaceDirection(face, s0, t1),
                               FaceDirection(face, s1, t1)}) {
        const double cosine = std::min(1.0f, Dot(bound.centre, Normalised(corner)));
        radius = std::max(radius, std::acos(cosine));
    }
    bound.reachCosine = static_cast<float>(std::cos(std::min(kPi, reach + radius)));
    return bound;
}

void AddTiles(Lobe& lobe, const CubeImage& source, double reach)
{
    const int edge = source.edge;
    constexpr int kBlockEdge = kTileEdge * kBlockTiles;
    for (int face = 0; face < 6; ++face)
        for (int blockTop = 0; blockTop < edge; blockTop += kBlockEdge)
            for (int blockLeft = 0; blockLeft < edge; blockLeft += kBlockEdge) {
                const int blockRight = std::min(edge, blockLeft + kBlockEdge);
                const int blockBottom = std::min(edge, blockTop + kBlockEdge);
                Block block{BoundOf(face, blockLeft, blockTop, blockRight, blockBottom, edge, reach), lobe.tiles.size(),
                            0};
                for (int top = blockTop; top < blockBottom; top += kTileEdge)
                    for (int left = blockLeft; left < blockRight; left += kTileEdge) {
                        const int right = std::min(edge, left + kTileEdge);
                        const int bottom = std::min(edge, top + kTileEdge);
                        Tile tile{BoundOf(face, left, top, right, bottom, edge, reach), lobe.texels.size(), 0};
                        for (int row = top; row < bottom; ++row)
                            for (int column = left; column < right; ++column)
                                lobe.texels.push_back({TexelDirection(face, column, row, edge),
                                                       TexelSolidAngle(column, row, edge),
                                                       source.At(face, column, row)});
                        tile.end = lobe.texels.size();
                        lobe.tiles.push_back(tile);
                    }
                block.end = lobe.tiles.size();
                lobe.blocks.push_back(block);
            }
}

bool Reaches(const Vec3& d, const Bound& bound)
{
    return Dot(d, bound.centre) >= bound.reachCosine;
}

Rgb Convolve(const Lobe& lobe, const Vec3& d)
{
    double sum[3] = {0.0, 0.0, 0.0};
    double total = 0.0;
    for (const Block& block : lobe.blocks) {
        if (!Reaches(d, block.bound))
            continue;
        for (size_t t = block.begin; t < block.end; ++t) {
            const Tile& tile = lobe.tiles[t];
            if (!Reaches(d, tile.bound))
                continue;
            for (size_t i = tile.begin; i < tile.end; ++i) {
                const SourceTexel& texel = lobe.texels[i];
                const float weight = lobe.weight(Dot(d, texel.direction)) * texel.solidAngle;
                if (weight <= 0.0f)
                    continue;
                sum[0] += static_cast<double>(texel.radiance.r * weight);
                sum[1] += static_cast<double>(texel.radiance.g * weight);
                sum[2] += static_cast<double>(texel.radiance.b * weight);
                total += weight;
            }
        }
    }
    if (total <= 0.0)
        return {0.0f, 0.0f, 0.0f};
    return {static_cast<float>(sum[0] / total), static_cast<float>(sum[1] / total), static_cast<float>(sum[2] / total)};
}

}  // namespace

CubeImage ConvolveLobe(const Panorama& panorama, const PanoramaTurn& turn, float exponent, int edge,
                       const std::string& label)
{
    const double n = exponent;
    const double reach = std::min(kPi / 2.0, std::acos(std::pow(kWeightCutoff, 1.0 / n)));
    // A texel at a face's centre spans 2 / sourceEdge radians.
    const int finest = std::min(kLargestSource, std::max(8, panorama.width / 2));
    const int sourceEdge = std::min(finest, static_cast<int>(std::ceil(2.0 * kTexelsAcrossReach / reach)));

    Lobe lobe;
    lobe.weight = MakeWeightCurve(n, reach);
    AddTiles(lobe, ResamplePanorama(panorama, turn, sourceEdge, label + " (source)"), reach);

    CubeImage result;
    result.edge = edge;
    result.texels.resize(static_cast<size_t>(6) * edge * edge);
    ForEachRow(
        6 * edge,
        [&](int faceRow) {
            const int face = faceRow / edge;
            const int row = faceRow % edge;
            for (int column = 0; column < edge; ++column)
                result.At(face, column, row) = Convolve(lobe, TexelDirection(face, column, row, edge));
        },
        label);
    return result;
}
