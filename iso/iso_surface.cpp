#include "iso/iso_surface.h"

#include <algorithm>

#include "iso/case_tables.h"
#include "iso/vec3_normalize.h"

// clang-format off
const int kCornerOffsets[8][3] = {
    {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
    {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1},
};

const int kEdgeCorners[12][2] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 0},
    {4, 5}, {5, 6}, {6, 7}, {7, 4},
    {0, 4}, {1, 5}, {2, 6}, {3, 7},
};

const int kEdgeDirections[12][3] = {
    {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0},
    {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0},
    {0, 0, 1}, {0, 0, 1}, {0, 0, 1},  {0, 0, 1},
};
// clang-format on

IsoSurface::IsoSurface()
    : threshold(18.0f),
      vertices(new Vec3[kMaxMeshVertices]),
      normals(new Vec3[kMaxMeshVertices]),
      vertexCount(0),
      triangleCount(0),
      resolution(0),
      cellSize(0.0f)
{
    SetResolution(24);
}

IsoSurface::~IsoSurface() = default;

float IsoSurface::FieldValue(float, float, float)
{
    return 0.0f;
}

void IsoSurface::SetResolution(int n)
{
    resolution = n;
    cellSize = 1.0f / static_cast<float>(n);
}

void IsoSurface::Polygonise()
{
    PolygoniseLiteral();
}

void IsoSurface::PolygoniseLiteral()
{
    vertexCount = 0;
    triangleCount = 0;
    const int cells = std::min(resolution, kMaxResolution);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            for (int k = 0; k < cells; ++k)
                PolygoniseCell(static_cast<float>(i) * cellSize, static_cast<float>(j) * cellSize,
                               static_cast<float>(k) * cellSize, cellSize);
}

void IsoSurface::PolygoniseCell(float x, float y, float z, float size)
{
    float value[8];
    for (int c = 0; c < 8; ++c) {
        const float cx = x + size * static_cast<float>(kCornerOffsets[c][0]);
        const float cy = y + size * static_cast<float>(kCornerOffsets[c][1]);
        const float cz = z + size * static_cast<float>(kCornerOffsets[c][2]);
        value[c] = FieldValue(cx, cy, cz);
    }

    // NaN compares false, so a NaN corner never counts as inside.
    int cubeIndex = 0;
    for (int c = 0; c < 8; ++c)
        if (threshold >= value[c])
            cubeIndex |= 1 << c;

    const int flags = kEdgeFlags[cubeIndex];
    if (flags == 0)
        return;

    Vec3 position[12];
    Vec3 normal[12];
    for (int e = 0; e < 12; ++e) {
        if (!(flags & (1 << e)))
            continue;
        position[e] = EdgePosition(e, value, x, y, z, size);
        SurfaceNormal(normal[e], position[e]);
    }
    StoreCellTriangles(cubeIndex, position, normal);
}

Vec3 IsoSurface::EdgePosition(int e, const float (&value)[8], float x, float y, float z, float size) const
{
    const int a = kEdgeCorners[e][0];
    const int b = kEdgeCorners[e][1];
    const float t = EdgeOffset(value[a], value[b], threshold);
    const int* d = kEdgeDirections[e];
    const int* oa = kCornerOffsets[a];
    return Vec3{(t * static_cast<float>(d[0]) + static_cast<float>(oa[0])) * size + x,
                (t * static_cast<float>(d[1]) + static_cast<float>(oa[1])) * size + y,
                (t * static_cast<float>(d[2]) + static_cast<float>(oa[2])) * size + z};
}

void IsoSurface::StoreCellTriangles(int cubeIndex, const Vec3 (&position)[12], const Vec3 (&normal)[12])
{
    const int* row = kTriangleTable[cubeIndex];
    for (int n = 0; n < 5 && row[kVerticesPerTriangle * n] != -1; ++n) {
        for (int m = 0; m < kVerticesPerTriangle; ++m) {
            const int e = row[kVerticesPerTriangle * n + m];
            if (vertexCount < kMaxMeshVertices) {
                vertices[vertexCount] = position[e];
                normals[vertexCount] = normal[e];
                ++vertexCount;
            }
        }
        ++triangleCount;
    }
}

float IsoSurface::EdgeOffset(float a, float b, float threshold)
{
    const float d = b - a;
    if (d == 0.0f)
        return 0.5f;
    return (threshold - a) / d;
}

void IsoSurface::SurfaceNormal(Vec3& normal, const Vec3& position)
{
    const float h = 0.01f;
    const float x = position.x, y = position.y, z = position.z;
    // Each pair is sequenced explicitly: the six samples run in this order.
    const float xLow = FieldValue(x - h, y, z);
    const float xHigh = FieldValue(x + h, y, z);
    normal.x = xLow - xHigh;
    const float yLow = FieldValue(x, y - h, z);
    const float yHigh = FieldValue(x, y + h, z);
    normal.y = yLow - yHigh;
    const float zLow = FieldValue(x, y, z - h);
    const float zHigh = FieldValue(x, y, z + h);
    normal.z = zLow - zHigh;
    NormalizeVec3(normal);
}
