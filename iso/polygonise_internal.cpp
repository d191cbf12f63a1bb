/*
 * Supplies the steps of the fast pass that do not sample the field. The axis gives the
 * coordinates, FaceBits and ActiveCells reduce a row of inside words to the cells that the surface
 * crosses, and the cache hands edge normals from one cell to the next. The axis must be built
 * before the cache is reset, and the cache reset before its first lookup.
 */
#include "iso/polygonise_internal.h"

#include <cstring>

void BuildGridAxis(GridAxis& axis, int cells, float cellSize)
{
    axis.cells = cells;
    // Neighbouring cells share a point, so 24 cells need 25 coordinates.
    axis.points = cells + 1;
    for (int p = 0; p < axis.points; ++p)
        axis.coord[p] = GridCoordinate(p, cellSize);
}

namespace {

typedef int32_t Int4 __attribute__((vector_size(16)));

Int4 Load4(const int32_t* p)
{
    Int4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

bool FaceBits(const int32_t* lowNear, const int32_t* highNear, const int32_t* highFar, const int32_t* lowFar,
              int points, int32_t* face)
{
    const Int4 lane{0, 1, 2, 3};
    Int4 any{0, 0, 0, 0};
    Int4 all{15, 15, 15, 15};
    for (int z = 0; z < points; z += 4) {
        const Int4 bits =
            (Load4(lowNear + z) & 1) | (Load4(highNear + z) & 2) | (Load4(highFar + z) & 4) | (Load4(lowFar + z) & 8);
        std::memcpy(face + z, &bits, sizeof bits);
        // Lanes past the last point hold padding and take no part.
        const Int4 real = (lane + z) < points;
        any |= bits & real;
        all &= bits | (~real & 15);
    }
    const int32_t anyBits = any[0] | any[1] | any[2] | any[3];
    const int32_t allBits = all[0] & all[1] & all[2] & all[3];
    // Equal codes alone do not make a row empty: if every point has code 3, each cell has index 51
    // and the surface runs along the row.
    return anyBits != 0 && allBits != 15;
}

int ActiveCells(const int32_t* face, int cells, int* cellK, int* cubeIndex)
{
    // Without branches: a row mixes inside and outside cells unpredictably.
    int count = 0;
    for (int k = 0; k < cells; ++k) {
        // The shift binds before the OR. Codes 1 and 3 give 1 | 48 = 49, and two codes of 15 give
        // 255, which is skipped.
        const int index = face[k] | face[k + 1] << 4;
        cellK[count] = k;
        cubeIndex[count] = index;
        count += (index != 0) & (index != 255);
    }
    return count;
}

namespace {

// x edges: points^2; y and z edges: 2 * cells * points each.
constexpr int kMaxSlots = kMaxGridPoints * kMaxGridPoints + 4 * kMaxResolution * kMaxGridPoints;

}  // namespace

EdgeNormalCache::EdgeNormalCache()
    : positions(new Vec3[kMaxSlots]), normals(new Vec3[kMaxSlots]), filled(new uint8_t[kMaxSlots])
{
}

void ResetEdgeNormalCache(EdgeNormalCache& cache, int cells, int points)
{
    cache.points = points;
    cache.cells = cells;
    cache.yBase = points * points;
    cache.zBase = cache.yBase + 2 * cells * points;
    std::memset(cache.filled.get(), 0, static_cast<size_t>(cache.zBase + 2 * points * cells));
}

const Vec3* FindEdgeNormal(const EdgeNormalCache& cache, int slot, const Vec3& position)
{
    // The comparison is by bytes, so 0 and -0 count as different positions and the caller works
    // out the normal again.
    if (cache.filled[slot] && std::memcmp(&cache.positions[slot], &position, sizeof(Vec3)) == 0)
        return &cache.normals[slot];
    return nullptr;
}

void KeepEdgeNormal(EdgeNormalCache& cache, int slot, const Vec3& position, const Vec3& normal)
{
    // A slot holds one entry, so a later edge with the same parity replaces the earlier one.
    cache.positions[slot] = position;
    cache.normals[slot] = normal;
    cache.filled[slot] = 1;
}
