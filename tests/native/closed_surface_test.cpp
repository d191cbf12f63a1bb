// The surface is closed: wherever two cells meet, they form the same crossing
// points, so every edge of a triangle is run back along by a triangle of the
// neighbouring patch with bitwise the same end points. Only the grid's outer
// faces, where the cube cuts the surface open, leave edges unmatched.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "iso/blobby.h"
#include "tests/support/default_blobs.h"

namespace {

using PointBits = std::array<uint32_t, 3>;

PointBits Bits(const Vec3& v)
{
    PointBits bits;
    std::memcpy(bits.data(), &v, sizeof v);
    return bits;
}

float Coordinate(const PointBits& p, int axis)
{
    float f;
    std::memcpy(&f, &p[static_cast<size_t>(axis)], sizeof f);
    return f;
}

// Both end points in one of the six planes that bound the visited grid.
bool OnOuterFace(const IsoSurface& s, const PointBits& a, const PointBits& b)
{
    const int cells = std::min(s.resolution, kMaxResolution);
    for (int axis = 0; axis < 3; ++axis)
        for (float face : {GridCoordinate(0, s.cellSize), GridCoordinate(cells, s.cellSize)})
            if (Coordinate(a, axis) == face && Coordinate(b, axis) == face)
                return true;
    return false;
}

std::string Describe(const PointBits& p)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%a, %a, %a)", Coordinate(p, 0), Coordinate(p, 1), Coordinate(p, 2));
    return text;
}

struct Openings {
    int edges = 0;        // directed edges that nothing runs back along
    std::string example;  // the first of them
};

// Every directed edge a -> b of the stored triangles must be matched by one
// b -> a. Edges whose two ends are the same point (a crossing exactly on a
// corner) have no length and need no partner.
Openings OpenEdges(const IsoSurface& s)
{
    std::map<std::pair<PointBits, PointBits>, int> balance;
    for (int t = 0; t < s.vertexCount / 3; ++t)
        for (int m = 0; m < 3; ++m) {
            const PointBits a = Bits(s.vertices[3 * t + m]);
            const PointBits b = Bits(s.vertices[3 * t + (m + 1) % 3]);
            if (a < b)
                ++balance[{a, b}];
            else if (b < a)
                --balance[{b, a}];
        }
    Openings open;
    for (const auto& [edge, count] : balance) {
        if (count == 0 || OnOuterFace(s, edge.first, edge.second))
            continue;
        if (open.edges == 0)
            open.example = Describe(edge.first) + " - " + Describe(edge.second);
        open.edges += std::abs(count);
    }
    return open;
}

struct Field {
    const char* name;
    int blobCount;
    BlobParams blobs[kMaxBlobs];
    float threshold;
    float time;  // for the built-in blobs, which move
};

// Strength for a lone blob whose surface at threshold 24 has radius r.
constexpr float Strength(float r)
{
    return 24.0f * r * r;
}

}  // namespace

TEST(ClosedSurface, EveryInnerEdgeIsSharedBitForBit)
{
    // Odd resolutions are where a cell's far corner, formed from its own
    // origin, used to miss its neighbour's near corner.
    const int resolutions[] = {24, 32, 33, 46, 47};
    const float onGrid = GridCoordinate(11, 1.0f / 46.0f);
    const Field fields[] = {
        {"the built-in blobs at 1.3", 0, {}, 24.0f, 1.3f},
        {"the built-in blobs at 7", 0, {}, 24.0f, 7.0f},
        {"the built-in blobs at 61.5", 0, {}, 24.0f, 61.5f},
        {"two blobs merging",
         2,
         {{{0.36f, 0.5f, 0.48f}, Strength(0.12f), {}}, {{0.63f, 0.51f, 0.5f}, Strength(0.13f), {}}},
         24.0f,
         0.0f},
        {"a blob centred on a grid corner",
         2,
         {{{onGrid, 2.0f * onGrid, 3.0f * onGrid}, Strength(0.15f), {}}, {{0.7f, 0.7f, 0.6f}, Strength(0.1f), {}}},
         24.0f,
         0.0f},
        {"a blob touching the cube's face", 1, {{{0.5f, 0.45f, 0.08f}, Strength(0.2f), {}}}, 24.0f, 0.0f},
    };
    const std::unique_ptr<Blobby> blobby = MakeDefaultBlobby();
    Blobby& b = *blobby;
    const BlobParams builtIn[kMaxBlobs] = {b.blobs[0], b.blobs[1], b.blobs[2], b.blobs[3], b.blobs[4]};
    for (const Field& field : fields) {
        if (field.blobCount == 0) {
            b.blobCount = kMaxBlobs;
            std::copy(std::begin(builtIn), std::end(builtIn), b.blobs);
            b.Animate(field.time);
        } else {
            b.blobCount = field.blobCount;
            std::copy(std::begin(field.blobs), std::end(field.blobs), b.blobs);
        }
        b.threshold = field.threshold;
        for (int resolution : resolutions) {
            b.SetResolution(resolution);
            for (bool literal : {true, false}) {
                SCOPED_TRACE(std::string(field.name) + ", resolution " + std::to_string(resolution) +
                             (literal ? ", literal pass" : ", fast pass"));
                if (literal)
                    b.IsoSurface::Polygonise();
                else
                    b.Polygonise();
                ASSERT_GT(b.triangleCount, 0);
                ASSERT_EQ(b.vertexCount, 3 * b.triangleCount) << "the stores overflowed";
                const Openings open = OpenEdges(b);
                EXPECT_EQ(open.edges, 0) << "first open edge " << open.example;
            }
        }
    }
}
