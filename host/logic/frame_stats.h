// Frame statistics: how long each whole frame took (present to present)
// and how long the module spent in RenderFrame, as distributions. The first
// frames of each run are kept apart: they load textures and warm caches,
// and would otherwise set the worst figure of every run. Time spent saving
// captures is measured on its own and left out of the frame times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Durations in a fixed histogram of 10-microsecond bins up to a quarter of
// a second, with the exact worst beside it, so that a soak of any length
// needs no more memory than a short run.
class DurationHistogram {
public:
    DurationHistogram();
    void Add(double ms);
    int64_t Count() const { return count_; }
    double MeanMs() const { return count_ ? sumMs_ / static_cast<double>(count_) : 0.0; }
    double WorstMs() const { return worstMs_; }
    // The duration below which a fraction `p` (0 to 1) of the samples lie,
    // to the bin's width; the worst for samples past the last bin.
    double PercentileMs(double p) const;

private:
    std::vector<uint32_t> bins_;
    int64_t count_ = 0;
    double sumMs_ = 0.0;
    double worstMs_ = 0.0;
};

// Frames of each run left out of the figures, unless a run is that short;
// so are the frames drawn before the pacing settled.
constexpr int kWarmupFrames = 10;

struct FrameStats {
    int64_t frames = 0;  // every frame drawn
    // After the warm-up frames of each run.
    DurationHistogram frame, render;
    // Every frame, the figures used when no run got past its warm-up.
    DurationHistogram allFrames, allRender;
    DurationHistogram capture;
    double wallMs = 0.0;  // frame times and capture times together
    std::string pacing;   // how frames were paced, as the line shows it
};

// One frame: `frameInRun` counts from 0 in each run; `paced` says whether
// the frame was paced as the figures' label will say (PacingSettled before
// its present); `frameMs` is the time since the last present (or the run's
// start) less any capture time.
void RecordFrame(FrameStats& stats, int frameInRun, bool paced, double frameMs, double renderMs);
void RecordCapture(FrameStats& stats, double ms);

// One line: frames: count=... warmup=... fps=... frame_median_ms=...
// frame_p99_ms=... frame_worst_ms=... render_mean_ms=... render_median_ms=...
// render_p99_ms=... render_worst_ms=... pacing=...; and, after captures, a
// line captures: count=... mean_ms=... worst_ms=... wall_fps=...
void PrintFrameStats(const FrameStats& stats);
