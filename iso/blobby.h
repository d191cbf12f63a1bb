// Blobby: the metaball field, a sum of inverse-square terms of up to five
// point sources that swing on sine paths as the module's time advances.
//
//   field(p) = sum over active blobs i of strength_i / |p - position_i|^2
//
// At a blob centre the term is +inf, -inf or NaN (strength 0) by IEEE
// division; the polygoniser's cube-index rule handles all three.
#pragma once

#include <memory>

#include "iso/iso_surface.h"

constexpr int kMaxBlobs = 5;

struct BlobParams {
    Vec3 position;
    float strength;
    Vec3 speed;  // radians per unit of time, per axis; 0 holds the axis still
};

struct BlobSet;
struct PolygoniseScratch;
struct SampledPlane;
enum class LaneWidth;

class Blobby : public IsoSurface {
public:
    Blobby();
    ~Blobby() override;

    float FieldValue(float x, float y, float z) override;
    // The positions are a function of the time value alone.
    void Animate(double time);

    // The mesh of PolygoniseLiteral, byte for byte: the same vertices,
    // normals, order, counts and store-capacity behaviour, for the metaball
    // field of this class. It samples each distinct grid point once, a plane
    // at a time, and reuses an edge vertex's normal where the neighbouring
    // cell forms bitwise the same position.
    void Polygonise() override;

    // The slots below blobCount, never more than the five that exist.
    int ActiveBlobCount() const;

    BlobParams blobs[kMaxBlobs] = {};
    int blobCount = 0;
    float moveScale = 0.0f;

private:
    void PolygoniseSlab(int i, const SampledPlane& low, const SampledPlane& high, const BlobSet& activeBlobs,
                        LaneWidth width);

    std::unique_ptr<PolygoniseScratch> scratch_;
};
