// Frame statistics: time spent inside RenderFrame and the whole frame rate,
// measured with the performance counter.
#pragma once

#include <cstdint>

struct FrameStats {
    int64_t frames = 0;
    int64_t renderTicks = 0;  // inside RenderFrame, summed
    int64_t worstRenderTicks = 0;
    int64_t frameTicks = 0;   // whole frames (clear to present, messages included), summed
};

int64_t CounterNow();
void RecordFrame(FrameStats& stats, int64_t renderTicks, int64_t frameTicks);

// One line: frames: count=... render_mean_ms=... render_worst_ms=... fps=...
void PrintFrameStats(const FrameStats& stats);
