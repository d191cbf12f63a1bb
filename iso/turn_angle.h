// TurnAngle: the angle rate x time of the animation, for any time value.
#pragma once

#include <cmath>

// The product is formed in double precision and brought within one turn
// (fmod is exact), so the angle keeps the precision of a frame's step
// however large the time value has grown, and the sine and the rotation
// matrix only ever see arguments below 2 pi. Below one turn nothing is
// taken off: for a time that a float holds, the angle rounded to float is
// the float product rate * time.
inline double TurnAngle(float rate, double time)
{
    constexpr double kTurn = 6.283185307179586476925;
    return std::fmod(static_cast<double>(rate) * time, kTurn);
}
