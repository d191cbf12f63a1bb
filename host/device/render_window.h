// The host's window and its Direct3D 9 HAL device, created as a real host
// would: no FPU_PRESERVE, so the runtime may change the FPU control word.
// Also what ends a screensaver run: a key, a click, closing the window, or
// moving the mouse.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <cstdint>
#include <string>

struct WindowRequest {
    int width = 1280;  // the back buffer
    int height = 720;
    bool fullscreen = false;  // a borderless window over the screen, the back buffer stretched to it
    int samples = 0;          // multisampling; 0: none
    unsigned presentInterval = D3DPRESENT_INTERVAL_ONE;
};

struct RenderWindow {
    HWND window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    int width = 0;
    int height = 0;
    unsigned displayRate = 0;  // the adapter's refresh rate; 0 when it does not say
};

// The size of the screen a full-screen window covers.
SIZE ScreenSize();

// A window of the requested kind with a device whose back buffer has the
// requested size and samples, and a D24S8 depth buffer. On failure returns
// false with a one-line reason.
bool CreateRenderWindow(const WindowRequest& request, RenderWindow& out, std::string& error);
void DestroyRenderWindow(RenderWindow& window);

enum class UserEnd { None, Key, Click, Close, Mouse };
const char* UserEndName(UserEnd end);  // "key", "click", "close", "mouse"

// Moving the mouse ends a run once a grace period has passed since the
// watch started, and only past a few pixels of jitter from where the
// cursor was when the grace period ended.
constexpr int kMouseJitterPixels = 2;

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
