#include "tools/cubemaps/cube_faces.h"

#include <cmath>

namespace {

Vec3 Normalised(Vec3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

// Texel centre in [-1, 1]: s grows to the right, t grows downwards.
float FaceCoordinate(int index, int edge)
{
    return (2.0f * (static_cast<float>(index) + 0.5f)) / static_cast<float>(edge) - 1.0f;
}

// Area of the part of a face from its centre to (x, y), projected onto the
// unit sphere.
float CornerArea(float x, float y)
{
    return std::atan2(x * y, std::sqrt(x * x + y * y + 1.0f));
}

}  // namespace

Vec3 TexelDirection(int face, int column, int row, int edge)
{
    const float s = FaceCoordinate(column, edge);
    const float t = FaceCoordinate(row, edge);
    switch (face) {
    case 0: return Normalised({1.0f, -t, -s});
    case 1: return Normalised({-1.0f, -t, s});
    case 2: return Normalised({s, 1.0f, t});
    case 3: return Normalised({s, -1.0f, -t});
    case 4: return Normalised({s, -t, 1.0f});
    default: return Normalised({-s, -t, -1.0f});
    }
}

float TexelSolidAngle(int column, int row, int edge)
{
    const float step = 2.0f / static_cast<float>(edge);
    const float x0 = static_cast<float>(column) * step - 1.0f;
    const float y0 = static_cast<float>(row) * step - 1.0f;
    const float x1 = x0 + step;
    const float y1 = y0 + step;
    return CornerArea(x0, y0) - CornerArea(x0, y1) - CornerArea(x1, y0) + CornerArea(x1, y1);
}
