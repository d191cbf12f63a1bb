// Direct3D's cube-map faces: the order +X, -X, +Y, -Y, +Z, -Z, and for each
// face the direction that a texel looks along.
#pragma once

#include "iso/vec3.h"

constexpr int kCubeFaceCount = 6;

// Unit direction through the centre of texel (column, row) of face, rows
// running down the face image. On +X, say, the face's right edge points to
// -Z and its bottom edge to -Y, as the device samples it.
Vec3 TexelDirection(int face, int column, int row, int edge);

// Solid angle of that texel, for integrating over the sphere.
float TexelSolidAngle(int column, int row, int edge);
