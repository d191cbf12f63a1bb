// The polygoniser: cube-index rule, edge offsets, normals, store capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "iso/iso_surface.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A field given by a function, to drive the polygoniser with plain shapes.
class LambdaField : public IsoSurface {
public:
    explicit LambdaField(std::function<float(float, float, float)> f) : f_(std::move(f)) {}
    float FieldValue(float x, float y, float z) override { return f_(x, y, z); }

private:
    std::function<float(float, float, float)> f_;
};

// A field that answers from the eight corners of the unit cell at the origin,
// the one cell of a grid of resolution 1.
LambdaField CornerField(const float (&corner)[8])
{
    return LambdaField([corner](float x, float y, float z) {
        for (int c = 0; c < 8; ++c)
            if (x == static_cast<float>(kCornerOffsets[c][0]) && y == static_cast<float>(kCornerOffsets[c][1]) &&
                z == static_cast<float>(kCornerOffsets[c][2]))
                return corner[c];
        return 0.0f;
    });
}

}  // namespace

TEST(IsoSurface, ConstructionDefaults)
{
    IsoSurface s;
    EXPECT_EQ(s.resolution, 24);
    EXPECT_EQ(s.cellSize, 1.0f / 24.0f);
    EXPECT_EQ(s.threshold, 18.0f);
    EXPECT_EQ(s.vertexCount, 0);
    EXPECT_EQ(s.triangleCount, 0);
}

TEST(IsoSurface, EdgeOffset)
{
    EXPECT_EQ(IsoSurface::EdgeOffset(10, 30, 15), 0.25f);
    EXPECT_EQ(IsoSurface::EdgeOffset(30, 10, 15), 0.75f);
    EXPECT_EQ(IsoSurface::EdgeOffset(7, 7, -100), 0.5f);
    EXPECT_EQ(IsoSurface::EdgeOffset(0.0f, -0.0f, 3), 0.5f);
    EXPECT_EQ(IsoSurface::EdgeOffset(1, kInf, 2), 0.0f);
    EXPECT_TRUE(std::isnan(IsoSurface::EdgeOffset(kInf, 1, 2)));
}

TEST(IsoSurface, BaseFieldGivesNoMeshForAnyThreshold)
{
    for (float threshold : {-1.0f, 0.0f, 18.0f}) {
        IsoSurface s;
        s.threshold = threshold;
        s.SetResolution(4);
        s.Polygonise();
        EXPECT_EQ(s.vertexCount, 0);
        EXPECT_EQ(s.triangleCount, 0);
    }
}

TEST(IsoSurface, ResolutionZeroOrNegativeGivesNoCells)
{
    for (int n : {0, -1, -1000}) {
        LambdaField s([](float x, float, float) { return x; });
        s.threshold = 0.5f;
        s.SetResolution(n);
        s.Polygonise();
        EXPECT_EQ(s.vertexCount, 0) << n;
        EXPECT_EQ(s.triangleCount, 0) << n;
    }
}

// Which corners count as at or below the level, by the cell's triangles.
TEST(IsoSurface, CubeIndexRule)
{
    const struct {
        const char* name;
        float corner0;
        float others;
        float threshold;
        int triangles;  // 1: only corner 0 inside (row 1); 0: no crossing
    } cases[] = {
        {"equal counts as inside", 5.0f, 9.0f, 5.0f, 1}, {"below is inside", 1.0f, 9.0f, 5.0f, 1},
        {"NaN never inside", kNaN, 9.0f, 5.0f, 0},       {"+inf never inside", kInf, 9.0f, 5.0f, 0},
        {"-inf always inside", -kInf, 9.0f, 5.0f, 1},
    };
    for (const auto& c : cases) {
        const float corners[8] = {c.corner0, c.others, c.others, c.others, c.others, c.others, c.others, c.others};
        LambdaField s = CornerField(corners);
        s.threshold = c.threshold;
        s.SetResolution(1);
        s.PolygoniseCell(0, 0, 0);
        EXPECT_EQ(s.triangleCount, c.triangles) << c.name;
    }
}

TEST(IsoSurface, CubeIndexOneGivesEdges0_8_3InOrder)
{
    const float corners[8] = {0, 10, 10, 10, 10, 10, 10, 10};
    LambdaField s = CornerField(corners);
    s.threshold = 5;
    s.SetResolution(1);
    s.PolygoniseCell(0, 0, 0);
    ASSERT_EQ(s.vertexCount, 3);
    // Halfway along edge 0 (x), edge 8 (z) and edge 3 (from corner 3 down y).
    EXPECT_EQ(s.vertices[0].x, 0.5f);
    EXPECT_EQ(s.vertices[0].y, 0.0f);
    EXPECT_EQ(s.vertices[1].z, 0.5f);
    EXPECT_EQ(s.vertices[1].x, 0.0f);
    EXPECT_EQ(s.vertices[2].y, 0.5f);
    EXPECT_EQ(s.vertices[2].x, 0.0f);
}

TEST(IsoSurface, PlaneExample)
{
    LambdaField s([](float x, float, float) { return x; });
    s.threshold = 0.5f;
    s.SetResolution(2);
    s.Polygonise();
    EXPECT_EQ(s.triangleCount, 8);
    ASSERT_EQ(s.vertexCount, 24);
    for (int i = 0; i < s.vertexCount; ++i) {
        EXPECT_EQ(s.vertices[i].x, 0.5f) << i;
        EXPECT_EQ(s.normals[i].x, -1.0f) << i;
        EXPECT_EQ(s.normals[i].y, 0.0f) << i;
        EXPECT_EQ(s.normals[i].z, 0.0f) << i;
    }
}

TEST(IsoSurface, NormalOfParaboloidUsesEveryAxisAlike)
{
    LambdaField s([](float x, float, float z) { return x * x + z * z; });
    Vec3 n;
    s.SurfaceNormal(n, Vec3{0.5f, 0.5f, 0.5f});
    const float r = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(n.x, -r, 1e-5f);
    EXPECT_EQ(n.y, 0.0f);
    EXPECT_NEAR(n.z, -r, 1e-5f);
    EXPECT_EQ(n.x, n.z);
}

TEST(IsoSurface, FlatFieldGivesZeroNormal)
{
    IsoSurface s;
    Vec3 n{1, 1, 1};
    s.SurfaceNormal(n, Vec3{0.5f, 0.5f, 0.5f});
    EXPECT_EQ(n.x, 0.0f);
    EXPECT_EQ(n.y, 0.0f);
    EXPECT_EQ(n.z, 0.0f);
}

TEST(IsoSurface, StoreCapacityKeepsWholeTrianglesThenTwoVerticesAndCountsOn)
{
    // The plane x = 0.503 crosses one slab of 128 x 128 cells, two triangles
    // each: 32768 triangles, far more than the stores hold.
    auto plane = [](float x, float, float) { return x; };
    LambdaField s(plane);
    s.threshold = 0.503f;
    s.SetResolution(128);
    s.Polygonise();
    EXPECT_EQ(s.triangleCount, 128 * 128 * 2);
    EXPECT_EQ(s.vertexCount, kMaxMeshVertices);

    // Vertices 31998 and 31999 are the first two of triangle 10666, the first
    // triangle of the slab's cell 5333 in visiting order (j outer, k inner).
    LambdaField cell(plane);
    cell.threshold = s.threshold;
    cell.SetResolution(128);
    cell.PolygoniseCell(64, 5333 / 128, 5333 % 128);
    ASSERT_EQ(cell.vertexCount, 6);
    EXPECT_EQ(0, std::memcmp(&cell.vertices[0], &s.vertices[31998], 2 * sizeof(Vec3)));
    EXPECT_EQ(0, std::memcmp(&cell.normals[0], &s.normals[31998], 2 * sizeof(Vec3)));
}

TEST(IsoSurface, RepeatedPassesAreIdentical)
{
    LambdaField s([](float x, float y, float z) { return x * x + y * y + z * z; });
    s.threshold = 0.7f;
    s.SetResolution(10);
    s.Polygonise();
    const int count = s.vertexCount;
    std::vector<Vec3> first(s.vertices.get(), s.vertices.get() + count);
    s.Polygonise();
    ASSERT_EQ(s.vertexCount, count);
    EXPECT_EQ(0, std::memcmp(first.data(), s.vertices.get(), sizeof(Vec3) * count));
}

TEST(IsoSurface, ResolutionAboveTheBoundVisitsOnlyTheBound)
{
    // Counts the corner samples: a pass never visits more than
    // kMaxResolution cells per axis, however fine the grid.
    long samples = 0;
    LambdaField s([&samples](float, float, float) {
        ++samples;
        return 0.0f;
    });
    s.SetResolution(100000);
    s.Polygonise();
    EXPECT_EQ(samples, 8L * kMaxResolution * kMaxResolution * kMaxResolution);
}
