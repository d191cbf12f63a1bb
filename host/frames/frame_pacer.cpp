#include "host/frames/frame_pacer.h"

#include <windows.h>

#include <d3d9.h>

#include "host/logic/clock.h"

unsigned PresentInterval(const HostOptions& options)
{
    return options.pacing == Pacing::Display ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
}

void StartPacing(FramePacer& pacer, const HostOptions& options, unsigned displayRate)
{
    PlanPacing(pacer, options, displayRate);
    timeBeginPeriod(1);
}

void EndPacing(FramePacer& pacer)
{
    // A pacer never started asked for nothing.
    if (pacer.period != 0)
        timeEndPeriod(1);
    pacer = FramePacer{};
}

void WaitForSlot(FramePacer& pacer)
{
    if (!pacer.hostPaces)
        return;
    int64_t now = CounterNow();
    if (RestartSchedule(pacer, now))
        return;
    // Sleep for most of the wait, then yield until the slot, which Sleep
    // alone would overshoot by up to its granularity.
    for (double remainingMs; (remainingMs = MsUntilSlot(pacer, now)) > 0.0; now = CounterNow())
        Sleep(remainingMs > 2.0 ? static_cast<DWORD>(remainingMs - 1.5) : 0);
}
