#include "host/frames/frame_watchdog.h"

#include "host/logic/host_messages.h"

namespace {

volatile LONG64 gFrameStartedMs = 0;  // 0: not inside a frame

DWORD WINAPI Watch(void*)
{
    for (;;) {
        Sleep(500);
        const LONG64 started = gFrameStartedMs;
        if (started != 0 && GetTickCount64() - static_cast<ULONGLONG>(started) > kFrameStallMs) {
            Fail(kExitRuntimeError, "a frame has not finished in " + std::to_string(kFrameStallMs / 1000) +
                                        " s: the display went away or the device stopped answering");
            TerminateProcess(GetCurrentProcess(), kExitRuntimeError);
        }
    }
}

}  // namespace

void StartFrameWatchdog()
{
    HANDLE thread = CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr);
    if (thread)
        CloseHandle(thread);
}

void FrameStarted() { gFrameStartedMs = static_cast<LONG64>(GetTickCount64()); }
void FrameEnded() { gFrameStartedMs = 0; }
