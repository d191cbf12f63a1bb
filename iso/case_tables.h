// The marching-cubes case tables, indexed by the cube index of a cell
// (bit c set when corner c is at or below the iso level).
//
// Corners (c) and edges (e) of a cell, as kCornerOffsets and kEdgeCorners
// number them; x to the right, y up, z into the page:
//
//               7 -------- e6 -------- 6
//              /|                     /|
//           e11 e7                 e10 e5
//            /  |                   /  |
//           3 -------- e2 -------- 2   |
//           |   |                  |   |
//           |   4 -------- e4 -----|-- 5
//          e3  /                  e1  /
//           | e8                   | e9
//           |/                     |/
//           0 -------- e0 -------- 1
//
//   corner 0 (0,0,0)  1 (1,0,0)  2 (1,1,0)  3 (0,1,0)
//          4 (0,0,1)  5 (1,0,1)  6 (1,1,1)  7 (0,1,1)
//   edges 0-3 join corners 0-1-2-3-0 (z = 0), edges 4-7 join 4-5-6-7-4
//   (z = 1), and edges 8-11 join corner k to corner k + 4.
#pragma once

// Bit e is set when the two corners of edge e lie on different sides.
extern const int kEdgeFlags[256];

// Edge numbers three at a time, one triangle per group; a row ends at the
// first -1 and holds at most five triangles.
extern const int kTriangleTable[256][16];
