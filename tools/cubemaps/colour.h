// Linear RGB radiance, unbounded until it is written out.
#pragma once

struct Rgb {
    float r, g, b;
};

inline Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator*(Rgb a, float s)
{
    return {a.r * s, a.g * s, a.b * s};
}
inline Rgb Mix(Rgb a, Rgb b, float t)
{
    return a * (1.0f - t) + b * t;
}
