/*
 * Stores finished normals in flat arrays, split into ranges for x, y and z edges that
 * ResetEdgeNormalCache lays out before a pass looks up or keeps any.
 */
#include "iso/edge_normal_cache.h"

#include <cstring>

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
    // With 2 cells and 3 points, y edges start at 9, z edges at 21, and 33 marks are cleared.
    cache.yBase = points * points;
    cache.zBase = cache.yBase + 2 * cells * points;
    std::memset(cache.filled.get(), 0, static_cast<size_t>(cache.zBase + 2 * points * cells));
}

const Vec3* FindEdgeNormal(const EdgeNormalCache& cache, int slot, const Vec3& position)
{
    // The mark is tested first, since an empty slot's position means nothing.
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
