// The metaball sum evaluated many points at a time. At every point the float
// operations are those of Blobby::FieldValue, in the same order:
//   d = c - p per axis, r2 = (dx * dx + dy * dy) + dz * dz,
//   sum = 0, then sum = sum + s / r2 for slot 0 upwards.
// Lanes are independent IEEE operations (divps is as exact as divss), so
// computing several points at once changes no bit of any of them.
#pragma once

#include <cstdint>

#include "iso/blobby.h"

struct GridAxis;

// Room for the sample coordinates of one axis, one more than the cells,
// with rows padded to whole groups of the widest lanes (eight).
constexpr int kMaxGridPoints = (kMaxResolution + 1 + 7) / 8 * 8;

// Lanes per SIMD operation: four (SSE2, the i686 baseline) or eight (AVX,
// where the processor and the operating system support it).
enum class LaneWidth { kFour, kEight };

LaneWidth WidestLaneWidth();

// The active slots of a Blobby, laid out by component.
struct BlobSet {
    int count;
    float x[kMaxBlobs];
    float y[kMaxBlobs];
    float z[kMaxBlobs];
    float strength[kMaxBlobs];
};

BlobSet ActiveBlobSet(const Blobby& blobby);

// d * d for every blob and every grid coordinate, per axis: the distance
// terms depend on one coordinate each, so a whole plane reuses them.
struct AxisSquares {
    float x[kMaxBlobs][kMaxGridPoints];
    float y[kMaxBlobs][kMaxGridPoints];
    float z[kMaxBlobs][kMaxGridPoints];
};

void BuildAxisSquares(AxisSquares& squares, const BlobSet& blobs, const GridAxis& axis);

// The largest sampled plane, in floats.
constexpr int kPlaneFloats = kMaxGridPoints * kMaxGridPoints;

// Row pitch of a sampled plane for an axis: its points rounded up to whole
// groups of the widest lanes, and no more, so that the planes of a slab stay
// in the nearer caches.
int PlaneStride(const GridAxis& axis);

// One x plane of samples, indexed [yPoint * stride + zPoint]: the field at
// (coord[xPoint], coord[yPoint], coord[zPoint]), and whether it counts as
// inside for the cube index (threshold >= value, so false for NaN) as an
// all-ones or all-zeros word.
struct SampledPlane {
    float* values;
    int32_t* inside;
    int stride;
};

void SampleFieldPlane(LaneWidth width, const BlobSet& blobs, const AxisSquares& squares, int xPoint, int points,
                      float threshold, const SampledPlane& plane);

// The central differences of IsoSurface::SurfaceNormal before scaling:
// F(x - h, y, z) - F(x + h, y, z) and likewise for y and z, h = 0.01f.
Vec3 FieldDifferences(LaneWidth width, const BlobSet& blobs, const Vec3& position);
