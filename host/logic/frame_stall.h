// When the frame in progress started, written by the frame loop and read by
// the watchdog's own thread (host/frames/frame_watchdog.h). One atomic
// 64-bit value: on i686 a plain 64-bit integer is written and read as two
// 32-bit halves, and a read between the halves of a write sees a start far
// from the real one; once the clock passes 2^32 ms such a torn read would
// end a healthy run as a stalled one.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>

constexpr int64_t kFrameStallMs = 10000;

class FrameStallWatch {
public:
    // Between Started and Ended a frame is in progress; outside the frame
    // loop (Activate, Stop, loading) nothing can stall.
    void Started(int64_t nowMs) { startedMs_.store(nowMs, std::memory_order_relaxed); }
    void Ended() { startedMs_.store(kIdle, std::memory_order_relaxed); }

    // The frame in progress has run for more than kFrameStallMs at `nowMs`.
    bool Stalled(int64_t nowMs) const
    {
        const int64_t started = startedMs_.load(std::memory_order_relaxed);
        return started != kIdle && nowMs - started > kFrameStallMs;
    }

private:
    static constexpr int64_t kIdle = std::numeric_limits<int64_t>::min();
    std::atomic<int64_t> startedMs_{kIdle};
    static_assert(std::atomic<int64_t>::is_always_lock_free, "the watchdog reads the start without a lock");
};
