#include "iso/blob_field_kernels.h"

#include <cstring>

#include "iso/polygonise_internal.h"

namespace {

// Lane groups of four (SSE, the i686 baseline) and eight (AVX, chosen at
// run time) floats; the kernels below are written once over either. Each
// lane is one plain IEEE operation (divps and vdivps are as exact as
// divss), nothing is fused or reordered, so the width changes no result.
typedef float Float4 __attribute__((vector_size(16)));
typedef int32_t Int4 __attribute__((vector_size(16)));
typedef float Float8 __attribute__((vector_size(32)));
typedef int32_t Int8 __attribute__((vector_size(32)));

// The widest group; sample rows are padded to whole groups of it.
constexpr int kMaxLanes = 8;

#define GLOMERA_LANE_INLINE inline __attribute__((always_inline))

// The lane helpers are always inlined into the kernels that carry their
// target, so a wide vector never crosses a call and the compilers' note
// about the AVX calling convention does not apply (GCC and clang alike).
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

template <typename F>
constexpr int LaneCount()
{
    return static_cast<int>(sizeof(F) / sizeof(float));
}

template <typename F>
GLOMERA_LANE_INLINE F Load(const float* p)
{
    F v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename F>
GLOMERA_LANE_INLINE F Splat(float f)
{
    F v;
    for (int lane = 0; lane < LaneCount<F>(); ++lane)
        v[lane] = f;
    return v;
}

// A padding value for lanes past the last grid point: finite and far from
// denormals, so the unused lanes cost no slow path.
constexpr float kPadding = 1.0f;

int Padded(int points)
{
    return (points + kMaxLanes - 1) & ~(kMaxLanes - 1);
}

void FillSquares(float (&out)[kMaxBlobs][kMaxGridPoints], const float* centre, int count, const GridAxis& axis)
{
    for (int b = 0; b < count; ++b) {
        for (int p = 0; p < axis.points; ++p) {
            const float d = axis.coord[p] - centre[b];
            out[b][p] = d * d;
        }
        for (int p = axis.points; p < Padded(axis.points); ++p)
            out[b][p] = kPadding;
    }
}

template <typename F, typename I>
GLOMERA_LANE_INLINE void SamplePlaneLanes(const BlobSet& blobs, const AxisSquares& squares, int xPoint, int points,
                                          float threshold, const SampledPlane& plane)
{
    const int count = blobs.count;
    const F level = Splat<F>(threshold);
    // Broadcasts stay out of the inner loop: AVX without AVX2 builds them
    // lane by lane.
    F strength[kMaxBlobs];
    for (int b = 0; b < count; ++b)
        strength[b] = Splat<F>(blobs.strength[b]);
    for (int yPoint = 0; yPoint < points; ++yPoint) {
        F xy[kMaxBlobs];
        for (int b = 0; b < count; ++b)
            xy[b] = Splat<F>(squares.x[b][xPoint] + squares.y[b][yPoint]);
        float* row = plane.values + yPoint * plane.stride;
        int32_t* insideRow = plane.inside + yPoint * plane.stride;
        for (int zPoint = 0; zPoint < points; zPoint += LaneCount<F>()) {
            F sum = Splat<F>(0.0f);
            for (int b = 0; b < count; ++b)
                sum = sum + strength[b] / (xy[b] + Load<F>(&squares.z[b][zPoint]));
            std::memcpy(row + zPoint, &sum, sizeof sum);
            const I inside = level >= sum;
            std::memcpy(insideRow + zPoint, &inside, sizeof inside);
        }
    }
}

template <typename F>
GLOMERA_LANE_INLINE Vec3 DifferencesLanes(const BlobSet& blobs, const Vec3& position)
{
    const float h = 0.01f;
    const float x = position.x, y = position.y, z = position.z;
    // Points: x - h, x + h, y - h, y + h, z - h, z + h on their own axis,
    // and two unused copies of the point itself.
    const float pointX[8] = {x - h, x + h, x, x, x, x, x, x};
    const float pointY[8] = {y, y, y - h, y + h, y, y, y, y};
    const float pointZ[8] = {z, z, z, z, z - h, z + h, z, z};
    float value[8];
    for (int first = 0; first < 8; first += LaneCount<F>()) {
        const F px = Load<F>(pointX + first), py = Load<F>(pointY + first), pz = Load<F>(pointZ + first);
        F sum = Splat<F>(0.0f);
        for (int b = 0; b < blobs.count; ++b) {
            const F dx = px - Splat<F>(blobs.x[b]);
            const F dy = py - Splat<F>(blobs.y[b]);
            const F dz = pz - Splat<F>(blobs.z[b]);
            sum = sum + Splat<F>(blobs.strength[b]) / ((dx * dx + dy * dy) + dz * dz);
        }
        std::memcpy(value + first, &sum, sizeof sum);
    }
    return Vec3{value[0] - value[1], value[2] - value[3], value[4] - value[5]};
}

void SamplePlaneBaseline(const BlobSet& blobs, const AxisSquares& squares, int xPoint, int points, float threshold,
                         const SampledPlane& plane)
{
    SamplePlaneLanes<Float4, Int4>(blobs, squares, xPoint, points, threshold, plane);
}

__attribute__((target("avx"))) void SamplePlaneAvx(const BlobSet& blobs, const AxisSquares& squares, int xPoint,
                                                   int points, float threshold, const SampledPlane& plane)
{
    SamplePlaneLanes<Float8, Int8>(blobs, squares, xPoint, points, threshold, plane);
}

Vec3 DifferencesBaseline(const BlobSet& blobs, const Vec3& position)
{
    return DifferencesLanes<Float4>(blobs, position);
}

__attribute__((target("avx"))) Vec3 DifferencesAvx(const BlobSet& blobs, const Vec3& position)
{
    return DifferencesLanes<Float8>(blobs, position);
}

}  // namespace

LaneWidth WidestLaneWidth()
{
    // Asked once; the answer includes the system's support for the wider
    // registers.
    static const LaneWidth width = __builtin_cpu_supports("avx") ? LaneWidth::kEight : LaneWidth::kFour;
    return width;
}

int PlaneStride(const GridAxis& axis)
{
    return Padded(axis.points);
}

BlobSet ActiveBlobSet(const Blobby& blobby)
{
    BlobSet set;
    set.count = blobby.ActiveBlobCount();
    for (int b = 0; b < set.count; ++b) {
        const BlobParams& blob = blobby.blobs[b];
        set.x[b] = blob.position.x;
        set.y[b] = blob.position.y;
        set.z[b] = blob.position.z;
        set.strength[b] = blob.strength;
    }
    return set;
}

void BuildAxisSquares(AxisSquares& squares, const BlobSet& blobs, const GridAxis& axis)
{
    FillSquares(squares.x, blobs.x, blobs.count, axis);
    FillSquares(squares.y, blobs.y, blobs.count, axis);
    FillSquares(squares.z, blobs.z, blobs.count, axis);
}

void SampleFieldPlane(LaneWidth width, const BlobSet& blobs, const AxisSquares& squares, int xPoint, int points,
                      float threshold, const SampledPlane& plane)
{
    if (width == LaneWidth::kEight)
        SamplePlaneAvx(blobs, squares, xPoint, points, threshold, plane);
    else
        SamplePlaneBaseline(blobs, squares, xPoint, points, threshold, plane);
}

Vec3 FieldDifferences(LaneWidth width, const BlobSet& blobs, const Vec3& position)
{
    return width == LaneWidth::kEight ? DifferencesAvx(blobs, position) : DifferencesBaseline(blobs, position);
}
