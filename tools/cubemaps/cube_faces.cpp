/*
 * Maps between texels of a cube map, points on its faces and directions in space. FaceDirection
 * and FacePointOf undo each other up to the vector's length, so a sign changed in one must change
 * in the other.
 */
#include "tools/cubemaps/cube_faces.h"

#include <cmath>

#include "tools/cubemaps/vector_math.h"

namespace {

// Texel centre in [-1, 1]: s grows to the right, t grows downwards.
float FaceCoordinate(int index, int edge)
{
    return (2.0f * (static_cast<float>(index) + 0.5f)) / static_cast<float>(edge) - 1.0f;
}

// Area of the part of a face from its centre to (x, y), projected onto the
// unit sphere.
float CornerArea(float x, float y)
{
    // The result is signed, negative where x and y differ in sign, which lets corners be added and
    // subtracted.
    return std::atan2(x * y, std::sqrt(x * x + y * y + 1.0f));
}

}  // namespace

Vec3 FaceDirection(int face, float s, float t)
{
    switch (face) {
    case 0: return {1.0f, -t, -s};
    case 1: return {-1.0f, -t, s};
    case 2: return {s, 1.0f, t};
    case 3: return {s, -1.0f, -t};
    case 4: return {s, -t, 1.0f};
    default: return {-s, -t, -1.0f};
    }
}

Vec3 TexelDirection(int face, int column, int row, int edge)
{
    return Normalised(FaceDirection(face, FaceCoordinate(column, edge), FaceCoordinate(row, edge)));
}

FacePoint FacePointOf(const Vec3& d)
{
    const float ax = std::fabs(d.x);
    const float ay = std::fabs(d.y);
    const float az = std::fabs(d.z);
    // Ties go to x, then y: (1, 1, 0) lands on face 0.
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? FacePoint{0, -d.z / ax, -d.y / ax} : FacePoint{1, d.z / ax, -d.y / ax};
    if (ay >= az)
        return d.y > 0.0f ? FacePoint{2, d.x / ay, d.z / ay} : FacePoint{3, d.x / ay, -d.z / ay};
    return d.z > 0.0f ? FacePoint{4, d.x / az, -d.y / az} : FacePoint{5, -d.x / az, -d.y / az};
}

float TexelSolidAngle(int column, int row, int edge)
{
    const float step = 2.0f / static_cast<float>(edge);
    const float x0 = static_cast<float>(column) * step - 1.0f;
    const float y0 = static_cast<float>(row) * step - 1.0f;
    const float x1 = x0 + step;
    const float y1 = y0 + step;
    // The four corners leave just the texel's rectangle. With edge 1 that is the whole face, 4 *
    // pi / 6, a sixth of the sphere.
    return CornerArea(x0, y0) - CornerArea(x0, y1) - CornerArea(x1, y0) + CornerArea(x1, y1);
}
