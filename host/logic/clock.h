// The one clock of the host and the Windows timing programs:
// std::chrono::steady_clock (QueryPerformanceCounter under Windows and
// Wine), read as counter ticks for durations and as milliseconds for
// deadlines. Never the wall clock, which may jump.
#pragma once

#include <chrono>
#include <cstdint>

using HostClock = std::chrono::steady_clock;

inline int64_t CounterNow()
{
    return HostClock::now().time_since_epoch().count();
}

constexpr int64_t CounterTicksPerSecond()
{
    return HostClock::period::den / HostClock::period::num;
}

inline double TicksToMs(int64_t ticks)
{
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(CounterTicksPerSecond());
}

// Milliseconds on the same clock, for deadlines and timing programs.
inline double NowMs()
{
    return TicksToMs(CounterNow());
}
inline int64_t ClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(HostClock::now().time_since_epoch()).count();
}
