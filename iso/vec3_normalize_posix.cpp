/*
 * Divides by the square root of the summed squares, testing for zero first because 0/0 gives NaN.
 */
#include "iso/vec3_normalize.h"

#include <cmath>

void NormalizeVec3(Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f) {
        v = Vec3{0.0f, 0.0f, 0.0f};
        return;
    }
    v.x = v.x / length;
    v.y = v.y / length;
    v.z = v.z / length;
}
