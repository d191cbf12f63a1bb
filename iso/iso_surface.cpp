/*
 * Turns a scalar field into a triangle list by marching cubes. The literal pass visits the cells
 * one by one: it samples eight corners, packs them into a cube index, finds a position and normal
 * for each crossed edge, and appends the triangles that the case table names. Derived fields
 * change the shape through FieldValue. The corner and edge tables, EdgePosition and
 * StoreCellTriangles fix the rounding and the vertex order, so changing them changes the mesh.
 */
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
    // Replaces the two zeros above, so that resolution and cellSize agree from the start.
    SetResolution(24);
}

IsoSurface::~IsoSurface() = default;

float IsoSurface::FieldValue(float, float, float)
{
    // With a constant field all corners fall on the same side of the threshold, so no edge is
    // crossed and the mesh is empty.
    return 0.0f;
}

void IsoSurface::SetResolution(int n)
{
    resolution = n;
    // For n = 0 this is infinite, but the pass then visits no cells and never uses it.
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
                PolygoniseCell(i, j, k);
}

void IsoSurface::PolygoniseCell(int i, int j, int k)
{
    const int point[3] = {i, j, k};
    CellPlanes cell;
    for (int axis = 0; axis < 3; ++axis) {
        cell.low[axis] = GridCoordinate(point[axis], cellSize);
        cell.high[axis] = GridCoordinate(point[axis] + 1, cellSize);
    }

    float value[8];
    for (int c = 0; c < 8; ++c) {
        const int* o = kCornerOffsets[c];
        value[c] = FieldValue(o[0] ? cell.high[0] : cell.low[0], o[1] ? cell.high[1] : cell.low[1],
                              o[2] ? cell.high[2] : cell.low[2]);
    }

    // NaN compares false, so a NaN corner never counts as inside.
    int cubeIndex = 0;
    for (int c = 0; c < 8; ++c)
        if (threshold >= value[c])
            cubeIndex |= 1 << c;

    const int flags = kEdgeFlags[cubeIndex];
    // No crossed edge means that all eight corners lie on one side, as for cube index 0 or 255.
    if (flags == 0)
        return;

    Vec3 position[12];
    Vec3 normal[12];
    for (int e = 0; e < 12; ++e) {
        if (!(flags & (1 << e)))
            continue;
        position[e] = EdgePosition(e, value, cell);
        SurfaceNormal(normal[e], position[e]);
    }
    StoreCellTriangles(cubeIndex, position, normal);
}

Vec3 IsoSurface::EdgePosition(int e, const float (&value)[8], const CellPlanes& cell) const
{
    // The table runs four of the twelve edges downwards; they are taken from
    // the lower corner as well, so that the four cells around an edge all
    // form its crossing from the same two values in the same order.
    const int* d = kEdgeDirections[e];
    // Just one component is nonzero, so the sum is 1 or -1. Edge 2 runs from corner 2 to corner 3
    // along -x, so it is taken from corner 3 to corner 2.
    const bool downwards = d[0] + d[1] + d[2] < 0;
    const int lower = kEdgeCorners[e][downwards ? 1 : 0];
    const int upper = kEdgeCorners[e][downwards ? 0 : 1];
    const float t = EdgeOffset(value[lower], value[upper], threshold);
    const int* o = kCornerOffsets[lower];
    float p[3];
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] != 0)
            // The span of two neighbouring grid planes is exact, so t = 0 and
            // t = 1 give the corners themselves.
            p[axis] = cell.low[axis] + t * (cell.high[axis] - cell.low[axis]);
        else
            p[axis] = o[axis] ? cell.high[axis] : cell.low[axis];
    }
    return Vec3{p[0], p[1], p[2]};
}

void IsoSurface::StoreCellTriangles(int cubeIndex, const Vec3 (&position)[12], const Vec3 (&normal)[12])
{
    const int* row = kTriangleTable[cubeIndex];
    // An edge's vertex is copied for each triangle that uses it, since the mesh has no index list.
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
    // The fraction is measured from a towards b and works for either sign of d. With threshold 18,
    // corners 16 and 24 give 2 / 8 = 0.25, and corners 24 and 16 give -6 / -8 = 0.75. Equal
    // corners would divide by zero, so they get the midpoint.
    const float d = b - a;
    if (d == 0.0f)
        return 0.5f;
    return (threshold - a) / d;
}

void IsoSurface::SurfaceNormal(Vec3& normal, const Vec3& position)
{
    const float h = 0.01f;
    // The coordinates are copied first, so the result stays right even if normal and position are
    // the same object.
    const float x = position.x, y = position.y, z = position.z;
    // Each pair is sequenced explicitly: the six samples run in this order.
    const float xLow = FieldValue(x - h, y, z);
    const float xHigh = FieldValue(x + h, y, z);
    // Low minus high makes the normal point to where the field falls. The step is not divided out,
    // because only the direction matters once the vector is scaled.
    normal.x = xLow - xHigh;
    const float yLow = FieldValue(x, y - h, z);
    const float yHigh = FieldValue(x, y + h, z);
    normal.y = yLow - yHigh;
    const float zLow = FieldValue(x, y, z - h);
    const float zHigh = FieldValue(x, y, z + h);
    normal.z = zLow - zHigh;
    NormalizeVec3(normal);
}
