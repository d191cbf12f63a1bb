// EdgeNormalCache: the normals of edge vertices, kept per grid edge so that
// the cells around an edge need not sample the field six times each.
//
// Within one pass the normal is a function of the vertex position alone
// (SurfaceNormal samples the field around it and scales the result), so a
// slot answers only when the position asked for is bitwise the one it holds.
// Cells that form the position along the edge in another order (an edge run
// in the opposite direction rounds differently) simply miss and compute
// their own; a stale entry from a farther edge can never answer wrongly.
// Only the validity marks need clearing, once at the start of a pass.
//
// Slots: an x edge is found by the y and z points it lies on (the slab
// fixes its x range); a y edge by the parity of its x point, its cell j and
// its z point; a z edge by the parity of its x point, its y point and its
// cell k. A cell's low and high x points always differ by one, so parity
// keeps the two sides of a slab apart while the next slab's low side finds
// what this slab's high side left.
#pragma once

#include <cstdint>
#include <memory>

#include "iso/grid_axis.h"
#include "iso/vec3.h"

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
