#include "iso/blob_field_kernels.h"

#include <cstring>

namespace {

// Four float lanes; the compiler maps it to SSE registers (the i686
// baseline) and the operators to the packed IEEE instructions.
typedef float Float4 __attribute__((vector_size(16)));
typedef int32_t Int4 __attribute__((vector_size(16)));

Float4 Load4(const float* p)
{
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store4(float* p, Float4 v)
{
    std::memcpy(p, &v, sizeof v);
}

Float4 Splat(float f)
{
    return Float4{f, f, f, f};
}

// A padding value for lanes past the last grid point: finite and far from
// denormals, so the unused lanes cost no slow path.
constexpr float kPadding = 1.0f;

int Padded(int points)
{
    return (points + 3) & ~3;
}

void FillSquares(float (&out)[kMaxBlobs][kMaxGridPoints], const float* centre, int count,
                 const GridAxis& axis)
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

}  // namespace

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

void SampleFieldPlane(const BlobSet& blobs, const AxisSquares& squares, int xPoint, int points,
                      float threshold, const SampledPlane& plane)
{
    const int count = blobs.count;
    const Float4 level = Splat(threshold);
    for (int yPoint = 0; yPoint < points; ++yPoint) {
        float xy[kMaxBlobs];
        for (int b = 0; b < count; ++b)
            xy[b] = squares.x[b][xPoint] + squares.y[b][yPoint];
        float* row = plane.values + yPoint * plane.stride;
        int32_t* insideRow = plane.inside + yPoint * plane.stride;
        for (int zPoint = 0; zPoint < points; zPoint += 4) {
            Float4 sum = Splat(0.0f);
            for (int b = 0; b < count; ++b) {
                const Float4 r2 = Splat(xy[b]) + Load4(&squares.z[b][zPoint]);
                sum = sum + Splat(blobs.strength[b]) / r2;
            }
            Store4(row + zPoint, sum);
            const Int4 inside = level >= sum;
            std::memcpy(insideRow + zPoint, &inside, sizeof inside);
        }
    }
}

Vec3 FieldDifferences(const BlobSet& blobs, const Vec3& position)
{
    const float h = 0.01f;
    const float x = position.x, y = position.y, z = position.z;
    // Lanes of first: x - h, x + h, then y - h, y + h; of second: z - h,
    // z + h and two unused copies of the point itself.
    const Float4 firstX{x - h, x + h, x, x};
    const Float4 firstY{y, y, y - h, y + h};
    const Float4 firstZ{z, z, z, z};
    const Float4 secondX{x, x, x, x};
    const Float4 secondY{y, y, y, y};
    const Float4 secondZ{z - h, z + h, z, z};
    Float4 first = Splat(0.0f);
    Float4 second = Splat(0.0f);
    for (int b = 0; b < blobs.count; ++b) {
        const Float4 strength = Splat(blobs.strength[b]);
        const Float4 bx = Splat(blobs.x[b]), by = Splat(blobs.y[b]), bz = Splat(blobs.z[b]);
        const Float4 fx = firstX - bx, fy = firstY - by, fz = firstZ - bz;
        first = first + strength / ((fx * fx + fy * fy) + fz * fz);
        const Float4 sx = secondX - bx, sy = secondY - by, sz = secondZ - bz;
        second = second + strength / ((sx * sx + sy * sy) + sz * sz);
    }
    return Vec3{first[0] - first[1], first[2] - first[3], second[0] - second[1]};
}
