// What ends a screensaver run: a key, a click, closing the window, or
// moving the mouse; seen through the messages of the host's window.
#pragma once

#include <windows.h>

#include <cstdint>

enum class UserEnd { None, Key, Click, Close, Mouse };
const char* UserEndName(UserEnd end);  // "key", "click", "close", "mouse"

// Moving the mouse ends a run once a grace period has passed since the
// watch started, and only past a few pixels of jitter from where the
// cursor was when the grace period ended.
constexpr int kMouseJitterPixels = 2;

// The window procedure of the host's window, which notes what the user did.
LRESULT CALLBACK InputWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Forgets what ended an earlier run; `hideCursor` hides the cursor over the
// window (in full screen).
void ResetInput(bool hideCursor);

struct MouseWatch {
    bool active = false;
    int64_t armAtMs = 0;
    bool armed = false;
    POINT reference = {};
};

void StartMouseWatch(MouseWatch& watch, bool active, int graceMs);

// Handles pending window messages and looks at the mouse. Returns what the
// user did to end the screensaver, or UserEnd::None.
UserEnd PumpMessages(MouseWatch& watch);
