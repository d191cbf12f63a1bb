#include "iso/polygonise_internal.h"

#include <cstring>

static bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

void BuildGridAxis(GridAxis& axis, int cells, float cellSize)
{
    axis.cells = cells;
    int points = 0;
    for (int i = 0; i < cells; ++i) {
        const float origin = static_cast<float>(i) * cellSize;
        // Formed as origin + size * offset, like the literal corner position:
        // size * 0 is not folded away, so no assumption about its value hides
        // here.
        const float low = origin + cellSize * 0.0f;
        const float high = origin + cellSize * 1.0f;
        axis.origin[i] = origin;
        if (points > 0 && SameBits(axis.coord[points - 1], low)) {
            axis.lowPoint[i] = points - 1;
        } else {
            axis.coord[points] = low;
            axis.lowPoint[i] = points++;
        }
        axis.coord[points] = high;
        axis.highPoint[i] = points++;
    }
    axis.points = points;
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
        const Int4 bits = (Load4(lowNear + z) & 1) | (Load4(highNear + z) & 2) | (Load4(highFar + z) & 4) |
                          (Load4(lowFar + z) & 8);
        std::memcpy(face + z, &bits, sizeof bits);
        // Lanes past the last point hold padding and take no part.
        const Int4 real = (lane + z) < points;
        any |= bits & real;
        all &= bits | (~real & 15);
    }
    const int32_t anyBits = any[0] | any[1] | any[2] | any[3];
    const int32_t allBits = all[0] & all[1] & all[2] & all[3];
    return anyBits != 0 && allBits != 15;
}

int ActiveCells(const int32_t* face, const int* lowPoint, const int* highPoint, int cells, int* cellK,
                int* cubeIndex)
{
    // Without branches: a row mixes inside and outside cells unpredictably.
    int count = 0;
    for (int k = 0; k < cells; ++k) {
        const int index = face[lowPoint[k]] | face[highPoint[k]] << 4;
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
    if (cache.filled[slot] && std::memcmp(&cache.positions[slot], &position, sizeof(Vec3)) == 0)
        return &cache.normals[slot];
    return nullptr;
}

void KeepEdgeNormal(EdgeNormalCache& cache, int slot, const Vec3& position, const Vec3& normal)
{
    cache.positions[slot] = position;
    cache.normals[slot] = normal;
    cache.filled[slot] = 1;
}
