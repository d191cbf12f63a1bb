// How the module's time value advances from one frame to the next; shared
// by the frame and by tools that replay a preset's animation.
#pragma once

#include <cmath>

// The time value after one frame. Time is never reset, so a step that
// leaves it NaN or infinite (a preset's "nan" or absurd "globalspeed") would
// freeze every later run of the module too; such a time starts over at 0.
inline float AdvancedTime(float time, float step)
{
    const float next = time + step;
    return std::isfinite(next) ? next : 0.0f;
}
