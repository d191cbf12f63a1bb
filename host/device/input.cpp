/*
 * Reduces window messages and cursor movement to one UserEnd value kept at file scope.
 * PumpMessages dispatches messages to InputWindowProc, which writes that value, and then returns
 * it. The value stays set across calls until ResetInput clears it, so that must happen before each
 * run.
 */
#include "host/device/input.h"

#include <cstdlib>

#include "host/logic/clock.h"
#include "host/logic/host_messages.h"

namespace {

UserEnd gEnd = UserEnd::None;
bool gHideCursor = false;

}  // namespace

LRESULT CALLBACK InputWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    // System keys are consumed here too, so Alt+F4 ends the run as a key and never becomes a close
    // message.
    case WM_SYSKEYDOWN: gEnd = UserEnd::Key; return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: gEnd = UserEnd::Click; return 0;
    // Not passed on to DefWindowProcA, which would destroy the window while the device still uses
    // it; DestroyRenderWindow does that later.
    case WM_CLOSE: gEnd = UserEnd::Close; return 0;
    case WM_SETCURSOR:
        if (gHideCursor && LOWORD(lParam) == HTCLIENT) {
            // Returning TRUE stops further handling, which would put the class's arrow cursor
            // back.
            SetCursor(nullptr);
            return TRUE;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

void ResetInput(bool hideCursor)
{
    gEnd = UserEnd::None;
    gHideCursor = hideCursor;
}

const char* UserEndName(UserEnd end)
{
    switch (end) {
    case UserEnd::Key: return "key";
    case UserEnd::Click: return "click";
    case UserEnd::Close: return "close";
    case UserEnd::Mouse: return "mouse";
    case UserEnd::None: break;
    }
    return "none";
}

void StartMouseWatch(MouseWatch& watch, bool active, int graceMs)
{
    watch = MouseWatch{};
    watch.active = active;
    watch.armAtMs = ClockMs() + graceMs;
}

UserEnd PumpMessages(MouseWatch& watch)
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageA hands out WM_QUIT like any other message, and it belongs to no window, so
        // InputWindowProc would not see it.
        if (message.message == WM_QUIT)
            gEnd = UserEnd::Close;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (gEnd == UserEnd::None && watch.active) {
        POINT now;
        if (GetCursorPos(&now)) {
            // The reference is the cursor's place at the first pump after the grace period and
            // stays fixed, so slow drift adds up. From x = 100, moving to 102 is still jitter and
            // 103 ends the run.
            if (!watch.armed && ClockMs() >= watch.armAtMs) {
                watch.armed = true;
                watch.reference = now;
                Note("input: the mouse ends the run from now on");
            } else if (watch.armed && (std::abs(now.x - watch.reference.x) > kMouseJitterPixels ||
                                       std::abs(now.y - watch.reference.y) > kMouseJitterPixels)) {
                gEnd = UserEnd::Mouse;
            }
        }
    }
    return gEnd;
}
