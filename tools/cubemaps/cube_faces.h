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

// The point of a face that a direction (not necessarily unit, not zero)
// passes through: s and t in [-1, 1], s growing along the face's columns and
// t down its rows, as in TexelDirection.
struct FacePoint {
    int face;
    float s, t;
};
FacePoint FacePointOf(const Vec3& direction);

// The direction through (s, t) of face, not normalised.
Vec3 FaceDirection(int face, float s, float t);
