// IsoSurface: marching cubes over a regular grid on the unit cube of field
// space, with fixed-capacity vertex and normal stores.
//
//   IsoSurface surface;            // resolution 24, threshold 18
//   surface.SetResolution(32);
//   surface.Polygonise();          // samples the virtual FieldValue
//   // vertices[0 .. vertexCount-1], normals[...], triangleCount
//
// The mesh is a plain triangle list in cell order (x outermost, z innermost)
// and, within a cell, in the order of its triangle-table row. Every step is
// single-precision float arithmetic; division by zero yields infinities and
// is never an error.
//
// The surface is closed: a grid point's position comes from its integer
// index and an edge's crossing is always formed from its lower corner
// towards its upper one, so every cell that shares a corner or an edge forms
// it bit for bit alike and no crack opens between neighbouring patches.
#pragma once

#include <memory>

#include "iso/vec3.h"

constexpr int kMaxMeshVertices = 32000;

// The mesh is a triangle list: each triangle has its own three vertices,
// taken from one group of three edges of a case-table row.
constexpr int kVerticesPerTriangle = 3;

// The largest number of cells per axis that one pass visits. The work grows
// with the cube of the resolution while the stores bound only the mesh, so a
// preset's absurd "smoothness" must not freeze the host's frame.
constexpr int kMaxResolution = 128;

// Where grid point n lies on each axis. Formed from the integer alone, so
// every cell that has a corner on the point finds it bit for bit.
inline float GridCoordinate(int n, float cellSize)
{
    return static_cast<float>(n) * cellSize;
}

class IsoSurface {
public:
    IsoSurface();
    virtual ~IsoSurface();
    IsoSurface(const IsoSurface&) = delete;
    IsoSurface& operator=(const IsoSurface&) = delete;

    // The scalar field; the base field is 0 everywhere.
    virtual float FieldValue(float x, float y, float z);

    void SetResolution(int n);

    // The mesh of the field. Here it is the reference pass; a field type
    // with a faster pass of the same result overrides it.
    virtual void Polygonise();

    // The reference pass: every cell in cell order, its eight corners and
    // each crossing's six normal samples taken through FieldValue. Every
    // faster pass must give its mesh byte for byte.
    void PolygoniseLiteral();

    // The cell whose lowest corner is grid point (i, j, k).
    void PolygoniseCell(int i, int j, int k);
    static float EdgeOffset(float a, float b, float threshold);
    void SurfaceNormal(Vec3& normal, const Vec3& position);

    float threshold;
    std::unique_ptr<Vec3[]> vertices;
    std::unique_ptr<Vec3[]> normals;
    int vertexCount;
    int triangleCount;
    int resolution;
    float cellSize;

protected:
    // The grid planes of a cell's low and high corners, per axis.
    struct CellPlanes {
        float low[3];
        float high[3];
    };

    // The crossing point on edge e of the cell with the given corner values,
    // rounded step by step as every pass must round it.
    Vec3 EdgePosition(int e, const float (&value)[8], const CellPlanes& cell) const;

    // Appends the triangles of the cell's table row, three vertices each;
    // once the stores are full the vertices are dropped and only
    // triangleCount goes on.
    void StoreCellTriangles(int cubeIndex, const Vec3 (&position)[12], const Vec3 (&normal)[12]);
};

// Corner c of a cell as offsets from its origin, in cells.
extern const int kCornerOffsets[8][3];
// First and second corner of each of the twelve edges, and the edge's
// direction (second corner's offset minus the first's).
extern const int kEdgeCorners[12][2];
extern const int kEdgeDirections[12][3];
