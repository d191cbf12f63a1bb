/*
 * Runs a background thread that shares one frame record with the frame loop and ends the process
 * when a frame overruns its limit.
 */
#include "host/frames/frame_watchdog.h"

#include <windows.h>

#include <string>

#include "host/logic/clock.h"
#include "host/logic/frame_stall.h"
#include "host/logic/host_messages.h"

namespace {

FrameStallWatch gFrame;

DWORD WINAPI Watch(void*)
{
    for (;;) {
        // The half-second poll adds up to that much to the limit before a stall is noticed.
        Sleep(500);
        if (gFrame.Stalled(ClockMs())) {
            Fail(kExitRuntimeError, "a frame has not finished in " + std::to_string(kFrameStallMs / 1000) +
                                        " s: the display went away or the device stopped answering");
            // TerminateProcess skips the normal exit work, which could itself hang here.
            TerminateProcess(GetCurrentProcess(), kExitRuntimeError);
        }
    }
}

}  // namespace

void StartFrameWatchdog()
{
    HANDLE thread = CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr);
    // Closing the handle does not stop the thread.
    if (thread)
        CloseHandle(thread);
}

void FrameStarted()
{
    gFrame.Started(ClockMs());
}
void FrameEnded()
{
    gFrame.Ended();
}
