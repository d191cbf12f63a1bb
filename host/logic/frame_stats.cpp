/*
 * Collects frame, render and capture durations in histograms and prints them as summary lines.
 * RecordFrame files each frame under the all-frames figures and, once warmed up and paced, under
 * the steady ones too; PrintFrameStats picks between the two sets.
 */
#include "host/logic/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kBinMs = 0.01;
constexpr size_t kBins = 25000;  // 250 ms

}  // namespace

// The extra bin at index kBins takes everything from 250 ms up.
DurationHistogram::DurationHistogram() : bins_(kBins + 1, 0) {}

void DurationHistogram::Add(double ms)
{
    // Written as a negation so that NaN, which fails every comparison, becomes 0 along with
    // negative values.
    if (!(ms >= 0.0))
        ms = 0.0;
    const double bin = std::floor(ms / kBinMs);
    // The comparison is made on the double, before the cast, because converting a huge or infinite
    // value to size_t is undefined.
    ++bins_[bin < static_cast<double>(kBins) ? static_cast<size_t>(bin) : kBins];
    ++count_;
    sumMs_ += ms;
    worstMs_ = std::max(worstMs_, ms);
}

double DurationHistogram::PercentileMs(double p) const
{
    if (count_ == 0)
        return 0.0;
    // The smallest bin with at least ceil(p * count) samples at or below it.
    const int64_t rank = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(p * static_cast<double>(count_))));
    int64_t seen = 0;
    for (size_t i = 0; i < kBins; ++i) {
        seen += bins_[i];
        // Answers with the middle of the bin, capped by the worst: a single sample of 2.004 ms
        // falls in bin 200, whose middle is 2.005, and yields 2.004.
        if (seen >= rank)
            return std::min(worstMs_, (static_cast<double>(i) + 0.5) * kBinMs);
    }
    // Reached when the rank lies in the overflow bin, which the loop does not visit.
    return worstMs_;
}

void RecordFrame(FrameStats& stats, int frameInRun, bool paced, double frameMs, double renderMs)
{
    ++stats.frames;
    stats.wallMs += frameMs;
    stats.allFrames.Add(frameMs);
    stats.allRender.Add(renderMs);
    if (frameInRun >= kWarmupFrames && paced) {
        stats.frame.Add(frameMs);
        stats.render.Add(renderMs);
    }
}

void RecordCapture(FrameStats& stats, double ms)
{
    stats.capture.Add(ms);
    stats.wallMs += ms;
}

void PrintFrameStats(const FrameStats& stats)
{
    const bool steady = stats.frame.Count() > 0;
    const DurationHistogram& frame = steady ? stats.frame : stats.allFrames;
    const DurationHistogram& render = steady ? stats.render : stats.allRender;
    // Mean times count is the sum again, so fps covers just the frames of the chosen set.
    const double frameMs = frame.MeanMs() * static_cast<double>(frame.Count());
    const double fps = frameMs > 0.0 ? static_cast<double>(frame.Count()) * 1000.0 / frameMs : 0.0;
    std::printf(
        "frames: count=%lld warmup=%lld fps=%.1f frame_median_ms=%.2f frame_p99_ms=%.2f "
        "frame_worst_ms=%.2f render_mean_ms=%.3f render_median_ms=%.2f render_p99_ms=%.2f "
        "render_worst_ms=%.3f pacing=%s\n",
        static_cast<long long>(stats.frames), static_cast<long long>(stats.frames - frame.Count()), fps,
        frame.PercentileMs(0.5), frame.PercentileMs(0.99), frame.WorstMs(), render.MeanMs(), render.PercentileMs(0.5),
        render.PercentileMs(0.99), render.WorstMs(), stats.pacing.empty() ? "-" : stats.pacing.c_str());
    if (stats.capture.Count() > 0) {
        const double wallFps = stats.wallMs > 0.0 ? static_cast<double>(stats.frames) * 1000.0 / stats.wallMs : 0.0;
        std::printf(
            "captures: count=%lld mean_ms=%.2f worst_ms=%.2f wall_fps=%.1f (capture time is not in the "
            "frame times)\n",
            static_cast<long long>(stats.capture.Count()), stats.capture.MeanMs(), stats.capture.WorstMs(), wallFps);
    }
}
