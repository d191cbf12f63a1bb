// The module's clock: how the time value advances from one frame to the
// next, and where a run starts it. Shared by the frame, the lifecycle and
// the tools that replay a preset's animation.
//
// Time is counted in frames: each frame adds the step, "globalspeed", and
// the value carries over from run to run. It is kept in double precision,
// so that a frame's step stays exact to well under 0.1 % for as long as the
// value holds fewer than 2^40 steps (five centuries at 60 frames a second);
// past that, or when a run's step is far smaller than the time carried over
// from earlier runs, the clock starts over at 0, never stops.
#pragma once

#include <cmath>

#include "presets/scene_params.h"

// The step a frame adds for a "globalspeed": the value itself, or the
// value at load where it is not a finite number, so that time keeps moving.
inline double FrameStep(float globalSpeed)
{
    return std::isfinite(globalSpeed) ? static_cast<double>(globalSpeed) : static_cast<double>(kGlobalSpeedAtLoad);
}

// Whether a time value still resolves the step: no more than 2^40 steps
// from 0. A step of 0 moves nothing, so any finite time holds it.
inline bool TimeHoldsStep(double time, double step)
{
    constexpr double kMaxSteps = 1099511627776.0;  // 2^40
    return std::isfinite(time) && (step == 0.0 || std::fabs(time) <= std::fabs(step) * kMaxSteps);
}

// The time value after one frame.
inline double AdvancedTime(double time, float globalSpeed)
{
    const double step = FrameStep(globalSpeed);
    const double next = time + step;
    return TimeHoldsStep(next, step) ? next : 0.0;
}

// The time value a run starts from: the one the last run left, unless this
// run's step would be lost in it; then 0, where the jump cannot be seen.
inline double RunStartTime(double time, float globalSpeed)
{
    return TimeHoldsStep(time, FrameStep(globalSpeed)) ? time : 0.0;
}
