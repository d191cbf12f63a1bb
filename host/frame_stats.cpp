/*
 * Adds up per-frame times in raw performance-counter ticks and converts them to milliseconds only
 * when the summary is printed. The caller takes the times with CounterNow and passes the
 * differences to RecordFrame.
 */
#include "host/frame_stats.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace {

double TicksToMs(double ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return ticks * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int64_t CounterNow()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

void RecordFrame(FrameStats& stats, int64_t renderTicks, int64_t frameTicks)
{
    ++stats.frames;
    stats.renderTicks += renderTicks;
    stats.worstRenderTicks = std::max(stats.worstRenderTicks, renderTicks);
    stats.frameTicks += frameTicks;
}

void PrintFrameStats(const FrameStats& stats)
{
    // Dividing as double keeps the fraction of a tick; a run without frames prints 0 instead of
    // dividing by zero.
    const double meanMs = stats.frames ? TicksToMs(static_cast<double>(stats.renderTicks) / stats.frames) : 0.0;
    const double worstMs = TicksToMs(static_cast<double>(stats.worstRenderTicks));
    const double frameMs = TicksToMs(static_cast<double>(stats.frameTicks));
    // 120 frames in 2000 ms give 120 * 1000 / 2000 = 60.0.
    const double fps = frameMs > 0.0 ? stats.frames * 1000.0 / frameMs : 0.0;
    std::printf("frames: count=%lld render_mean_ms=%.3f render_worst_ms=%.3f fps=%.1f\n",
                static_cast<long long>(stats.frames), meanMs, worstMs, fps);
}
