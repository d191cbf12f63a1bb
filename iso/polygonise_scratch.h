// The working memory of Blobby's fast Polygonise, sized for kMaxResolution
// and allocated with the object, so that a pass allocates nothing.
#pragma once

#include <memory>

#include "iso/blob_field_kernels.h"
#include "iso/edge_normal_cache.h"
#include "iso/grid_axis.h"

struct PolygoniseScratch {
    GridAxis axis;
    AxisSquares squares;
    // Two sampled x planes of kPlaneFloats each: the low and high side of
    // the current slab of cells.
    std::unique_ptr<float[]> planeValues{new float[2 * kPlaneFloats]};
    std::unique_ptr<int32_t[]> planeInside{new int32_t[2 * kPlaneFloats]};
    EdgeNormalCache edgeNormals;
};
