#include "host/logic/pacing.h"

#include <cmath>
#include <cstdio>

#include "host/logic/clock.h"
#include "host/logic/host_messages.h"

namespace {

// A display that throttles cannot return presents faster than its refresh,
// once the driver's queue of a few frames is full: over a window of
// presents their mean spacing is at least its period, give or take a
// little jitter. A window whose mean is under 95 % of the period shows that
// the display does not throttle.
constexpr int kWindowPresents = 8;
constexpr int kQueuedPresents = 3;

void SetRate(FramePacer& pacer, double rate)
{
    pacer.rate = rate;
    pacer.period = static_cast<int64_t>(std::llround(static_cast<double>(CounterTicksPerSecond()) / rate));
    pacer.nextSlot = 0;
}

}  // namespace

void PlanPacing(FramePacer& pacer, const HostOptions& options, unsigned displayRate)
{
    pacer = FramePacer{};
    pacer.mode = options.pacing;
    pacer.settled = options.pacing != Pacing::Display;
    if (options.pacing == Pacing::Limit) {
        SetRate(pacer, options.fpsLimit);
        pacer.hostPaces = true;
    } else {
        SetRate(pacer, displayRate >= 20 && displayRate <= 500 ? displayRate : 60.0);
    }
}

bool RestartSchedule(FramePacer& pacer, int64_t now)
{
    if (pacer.nextSlot != 0 && now - pacer.nextSlot <= pacer.period)
        return false;
    pacer.nextSlot = now;
    return true;
}

double MsUntilSlot(const FramePacer& pacer, int64_t now)
{
    return TicksToMs(pacer.nextSlot - now);
}

void NotePresent(FramePacer& pacer, int64_t now)
{
    if (pacer.hostPaces)
        pacer.nextSlot = (pacer.nextSlot ? pacer.nextSlot : now) + pacer.period;
    if (pacer.mode == Pacing::Display && !pacer.hostPaces && ++pacer.presents > kQueuedPresents &&
        pacer.lastPresent != 0) {
        pacer.windowTicks += now - pacer.lastPresent;
        const bool decided = ++pacer.windowPresents == kWindowPresents;
        const bool fast = decided && 20 * pacer.windowTicks < 19 * kWindowPresents * pacer.period;
        if (decided) {
            pacer.windowTicks = 0;
            pacer.windowPresents = 0;
            pacer.settled = true;
        }
        if (fast) {
            pacer.hostPaces = true;
            pacer.nextSlot = now + pacer.period;
            char rate[16];
            std::snprintf(rate, sizeof rate, "%.0f", pacer.rate);
            Note(std::string("host: the display does not throttle presents; the host paces frames at ") + rate +
                 " per second");
        }
    }
    pacer.lastPresent = now;
}

bool PacingSettled(const FramePacer& pacer)
{
    return pacer.settled;
}

void DelaySchedule(FramePacer& pacer, int64_t ticks)
{
    if (pacer.nextSlot != 0)
        pacer.nextSlot += ticks;
    if (pacer.lastPresent != 0)
        pacer.lastPresent += ticks;
}

std::string PacingLabel(const FramePacer& pacer)
{
    char rate[16];
    std::snprintf(rate, sizeof rate, "%.0f", pacer.rate);
    switch (pacer.mode) {
    case Pacing::Uncapped: return "uncapped";
    case Pacing::Limit: return std::string("limit:") + rate;
    case Pacing::Display: break;
    }
    return pacer.hostPaces ? std::string("host:") + rate : std::string("display");
}
