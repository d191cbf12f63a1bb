// Internal to Blobby::Polygonise and its tests: the grid, the cube-index
// rows, the edge-normal cache and the working memory of the fast pass.
#pragma once

#include <cstdint>
#include <memory>

#include "iso/blob_field_kernels.h"
#include "iso/iso_surface.h"
#include "iso/vec3.h"

// GridAxis: the sample coordinates along one axis of the polygoniser's grid.
// The grid is cubic, so one axis describes x, y and z alike.
//
// Cell i has its corner planes on grid points i and i + 1, at the
// coordinates GridCoordinate gives them, which every pass uses: each point
// is sampled once and its sample is the value the literal pass computes at
// every corner on it.

struct GridAxis {
    int cells;   // 0 .. kMaxResolution
    int points;  // cells + 1
    float coord[kMaxGridPoints];
};

// cells must already be bounded to 0 .. kMaxResolution.
void BuildGridAxis(GridAxis& axis, int cells, float cellSize);

// Cube indices for a whole row of cells at once. The cells of one slab and
// one row j differ only in z, and a cell's low-z corners (0, 1, 2, 3) are
// its z-neighbour's high-z corners (4, 5, 6, 7) in the same order, so each
// grid point of the row needs its four inside bits gathered only once:
//   cube index of cell k = face[k] | face[k + 1] << 4.

// Inside words (all ones or all zeros) of the four grid rows around the
// cells, by z point: low and high x plane, near (low) and far (high) y.
// face must hold points rounded up to a multiple of 4. Returns false when
// every point of the row has the same bits 0 or 15, so that every cell of
// the row has cube index 0 or 255 and adds nothing.
bool FaceBits(const int32_t* lowNear, const int32_t* highNear, const int32_t* highFar, const int32_t* lowFar,
              int points, int32_t* face);

// The cells k of the row (in order) whose cube index is neither 0 nor 255,
// with their cube indices; returns how many there are.
int ActiveCells(const int32_t* face, int cells, int* cellK, int* cubeIndex);

// EdgeNormalCache: the normals of edge vertices, kept per grid edge so that
// the cells around an edge need not sample the field six times each.
//
// Within one pass the normal is a function of the vertex position alone
// (SurfaceNormal samples the field around it and scales the result), so a
// slot answers only when the position asked for is bitwise the one it holds,
// and a stale entry from a farther edge can never answer wrongly. Every cell
// around an edge forms the same position, so all but the first find it.
// Only the validity marks need clearing, once at the start of a pass.
//
// Slots: an x edge is found by the y and z points it lies on (the slab
// fixes its x range); a y edge by the parity of its x point, its cell j and
// its z point; a z edge by the parity of its x point, its y point and its
// cell k. A cell's low and high x points always differ by one, so parity
// keeps the two sides of a slab apart while the next slab's low side finds
// what this slab's high side left.

struct EdgeNormalCache {
    EdgeNormalCache();

    int points = 0;
    int cells = 0;
    int yBase = 0;  // first y-edge slot; x-edge slots start at 0
    int zBase = 0;  // first z-edge slot
    std::unique_ptr<Vec3[]> positions;
    std::unique_ptr<Vec3[]> normals;
    std::unique_ptr<uint8_t[]> filled;
};

// Lays out and empties the slots for a grid of the given size.
void ResetEdgeNormalCache(EdgeNormalCache& cache, int cells, int points);

inline int XEdgeSlot(const EdgeNormalCache& c, int yPoint, int zPoint)
{
    return yPoint * c.points + zPoint;
}

inline int YEdgeSlot(const EdgeNormalCache& c, int xPoint, int cellJ, int zPoint)
{
    return c.yBase + ((xPoint & 1) * c.cells + cellJ) * c.points + zPoint;
}

inline int ZEdgeSlot(const EdgeNormalCache& c, int xPoint, int yPoint, int cellK)
{
    return c.zBase + ((xPoint & 1) * c.points + yPoint) * c.cells + cellK;
}

// The normal kept for exactly this position in the slot, or null.
const Vec3* FindEdgeNormal(const EdgeNormalCache& cache, int slot, const Vec3& position);
void KeepEdgeNormal(EdgeNormalCache& cache, int slot, const Vec3& position, const Vec3& normal);

// The working memory of Blobby's fast Polygonise, sized for kMaxResolution
// and allocated with the object, so that a pass allocates nothing.

struct PolygoniseScratch {
    GridAxis axis;
    AxisSquares squares;
    // Two sampled x planes of kPlaneFloats each: the low and high side of
    // the current slab of cells.
    std::unique_ptr<float[]> planeValues{new float[2 * kPlaneFloats]};
    std::unique_ptr<int32_t[]> planeInside{new int32_t[2 * kPlaneFloats]};
    EdgeNormalCache edgeNormals;
};
