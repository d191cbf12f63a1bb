// The little vector arithmetic that the maps need.
#pragma once

#include <cmath>

#include "iso/vec3.h"

inline float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Unit length; v must not be zero.
inline Vec3 Normalised(const Vec3& v)
{
    const float length = std::sqrt(Dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}
