// GridAxis: the sample coordinates along one axis of the polygoniser's grid.
// The grid is cubic, so one axis describes x, y and z alike.
//
// Cell i starts at origin[i] = i * cellSize; its two corner planes lie at
// origin + cellSize * 0 and origin + cellSize * 1, rounded exactly as
// IsoSurface::PolygoniseCell rounds them. A cell's high coordinate and its
// neighbour's low one are not always the same float, so they share one
// sample point only where they are bitwise equal; otherwise each has its own.
// Every distinct float is then sampled once and every sample is the value
// the literal pass would compute at that corner.
#pragma once

#include "iso/iso_surface.h"

constexpr int kMaxGridPoints = 2 * kMaxResolution;

struct GridAxis {
    int cells;                     // 0 .. kMaxResolution
    int points;                    // distinct coordinates, cells + 1 .. 2 * cells
    float origin[kMaxResolution];  // the cell origin the literal pass passes on
    float coord[kMaxGridPoints];
    int lowPoint[kMaxResolution];   // index into coord of cell i's low corners
    int highPoint[kMaxResolution];  // ... and of its high corners
};

// cells must already be bounded to 0 .. kMaxResolution.
void BuildGridAxis(GridAxis& axis, int cells, float cellSize);
