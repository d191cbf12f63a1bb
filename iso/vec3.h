// Vec3: three single-precision floats, the one vector type of the engine.
#pragma once

struct Vec3 {
    float x, y, z;
};

static_assert(sizeof(Vec3) == 12, "Vec3 is three packed floats");
