// The marching-cubes case tables, indexed by the cube index of a cell
// (bit c set when corner c is at or below the iso level).
#pragma once

// Bit e is set when the two corners of edge e lie on different sides.
extern const int kEdgeFlags[256];

// Edge numbers three at a time, one triangle per group; a row ends at the
// first -1 and holds at most five triangles.
extern const int kTriangleTable[256][16];
