// Blobby's fast pass. Every float it stores is formed by the same operations
// as in IsoSurface::PolygoniseLiteral, PolygoniseCell and SurfaceNormal with
// Blobby::FieldValue; what changes is only how often each one is formed.
#include <algorithm>
#include <utility>

#include "iso/blob_field_kernels.h"
#include "iso/blobby.h"
#include "iso/case_tables.h"
#include "iso/polygonise_internal.h"
#include "iso/vec3_normalize.h"

namespace {

// Counts the triangles of a table row without touching the mesh, so that triangleCount can go on
// once the stores are full. It must stop by the same rule as StoreCellTriangles, or this pass and
// the literal one would report different counts.
int RowTriangleCount(int cubeIndex)
{
    const int* row = kTriangleTable[cubeIndex];
    int n = 0;
    while (n < 5 && row[3 * n] != -1)
        ++n;
    return n;
}

// Grid points of one cell's low and high corners on each axis.
struct CellPoints {
    int low[3];
    int high[3];
};

// The cache slot of edge e of cell (., j, k): the points on which the edge
// lies across its axis, taken from its first corner.
int EdgeSlot(const EdgeNormalCache& cache, int e, const CellPoints& cell, int j, int k)
{
    // Both corners of an edge agree on the two axes across it, so the first corner is enough. Edge
    // 6 starts at corner 6 (1,1,1) and runs along x, so it lies on the high y and high z points,
    // and the x point worked out below goes unused.
    const int* oa = kCornerOffsets[kEdgeCorners[e][0]];
    const int* d = kEdgeDirections[e];
    const int xPoint = oa[0] ? cell.high[0] : cell.low[0];
    const int yPoint = oa[1] ? cell.high[1] : cell.low[1];
    const int zPoint = oa[2] ? cell.high[2] : cell.low[2];
    if (d[0] != 0)
        return XEdgeSlot(cache, yPoint, zPoint);
    if (d[1] != 0)
        return YEdgeSlot(cache, xPoint, j, zPoint);
    return ZEdgeSlot(cache, xPoint, yPoint, k);
}

}  // namespace

void Blobby::Polygonise()
{
    vertexCount = 0;
    triangleCount = 0;
    // A resolution of 200 is cut to 128 cells while cellSize stays as it is, so with 1/200 the
    // grid ends at 0.64 instead of 1. PolygoniseLiteral applies the same bound.
    const int cells = std::min(resolution, kMaxResolution);
    if (cells <= 0)
        return;

    PolygoniseScratch& scratch = *scratch_;
    BuildGridAxis(scratch.axis, cells, cellSize);
    const BlobSet activeBlobs = ActiveBlobSet(*this);
    const LaneWidth width = WidestLaneWidth();
    BuildAxisSquares(scratch.squares, activeBlobs, scratch.axis);
    // The marks must be cleared in each pass: the blobs may have changed since the last one, and a
    // mark left over could return an old normal for a position that occurs again. The layout needs
    // the point count, so the axis is built first.
    ResetEdgeNormalCache(scratch.edgeNormals, cells, scratch.axis.points);

    const GridAxis& axis = scratch.axis;
    const int stride = PlaneStride(axis);
    SampledPlane low{scratch.planeValues.get(), scratch.planeInside.get(), stride};
    SampledPlane high{low.values + kPlaneFloats, low.inside + kPlaneFloats, stride};
    // Each slab's high plane is the next one's low plane.
    SampleFieldPlane(width, activeBlobs, scratch.squares, 0, axis.points, threshold, high);
    for (int i = 0; i < cells; ++i) {
        // Plane i was sampled as the high one, before the loop for i = 0 and in the previous round
        // otherwise. The swap leaves the older plane to be overwritten, so 24 cells take 25
        // samplings instead of 48.
        std::swap(low, high);
        SampleFieldPlane(width, activeBlobs, scratch.squares, i + 1, axis.points, threshold, high);
        PolygoniseSlab(i, low, high, activeBlobs, width);
    }
}

void Blobby::PolygoniseSlab(int i, const SampledPlane& low, const SampledPlane& high, const BlobSet& activeBlobs,
                            LaneWidth width)
{
    const GridAxis& axis = scratch_->axis;
    EdgeNormalCache& edgeNormals = scratch_->edgeNormals;
    CellPoints cell;
    CellPlanes planes;
    cell.low[0] = i;
    cell.high[0] = i + 1;
    planes.low[0] = axis.coord[i];
    planes.high[0] = axis.coord[i + 1];

    for (int j = 0; j < axis.cells; ++j) {
        cell.low[1] = j;
        cell.high[1] = j + 1;
        planes.low[1] = axis.coord[j];
        planes.high[1] = axis.coord[j + 1];
        const int nearRow = j * low.stride;
        const int farRow = (j + 1) * low.stride;
        int32_t face[kMaxGridPoints];
        // The rows go in as corners 0, 1, 2, 3, which gives them bits 0 to 3 of each point.
        if (!FaceBits(low.inside + nearRow, high.inside + nearRow, high.inside + farRow, low.inside + farRow,
                      axis.points, face))
            continue;
        int activeK[kMaxResolution];
        int activeIndex[kMaxResolution];
        const int active = ActiveCells(face, axis.cells, activeK, activeIndex);
        const float* lowNear = low.values + nearRow;
        const float* lowFar = low.values + farRow;
        const float* highNear = high.values + nearRow;
        const float* highFar = high.values + farRow;

        // The cells come in rising k, which keeps the triangles in the order of PolygoniseLiteral.
        for (int n = 0; n < active; ++n) {
            const int k = activeK[n];
            const int cubeIndex = activeIndex[n];
            const int zLow = k;
            const int zHigh = k + 1;
            const int flags = kEdgeFlags[cubeIndex];
            // Full stores drop every further vertex; only the count goes on.
            if (vertexCount >= kMaxMeshVertices) {
                triangleCount += RowTriangleCount(cubeIndex);
                continue;
            }

            // Corner order of kCornerOffsets.
            const float value[8] = {
                lowNear[zLow],  highNear[zLow],  highFar[zLow],  lowFar[zLow],
                lowNear[zHigh], highNear[zHigh], highFar[zHigh], lowFar[zHigh],
            };
            cell.low[2] = zLow;
            cell.high[2] = zHigh;
            planes.low[2] = axis.coord[zLow];
            planes.high[2] = axis.coord[zHigh];
            Vec3 position[12];
            Vec3 normal[12];
            for (int e = 0; e < 12; ++e) {
                // With only corner 0 inside, cubeIndex is 1 and edges 0, 3 and 8 are crossed. The
                // other entries of position and normal stay unset, so a table row may name only
                // edges that are flagged here.
                if (!(flags & (1 << e)))
                    continue;
                const Vec3 p = EdgePosition(e, value, planes);
                position[e] = p;

                const int slot = EdgeSlot(edgeNormals, e, cell, j, k);
                if (const Vec3* kept = FindEdgeNormal(edgeNormals, slot, p)) {
                    normal[e] = *kept;
                } else {
                    // The differences are scaled before they are kept, so a hit returns a finished
                    // normal.
                    normal[e] = FieldDifferences(width, activeBlobs, p);
                    NormalizeVec3(normal[e]);
                    KeepEdgeNormal(edgeNormals, slot, p, normal[e]);
                }
            }

            StoreCellTriangles(cubeIndex, position, normal);
        }
    }
}
