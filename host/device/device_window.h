// The host's window and its Direct3D 9 HAL device, created as a real host
// would: no FPU_PRESERVE, so the runtime may change the FPU control word.
// The one way a window and device are made: for the host, the module tests'
// device fixture and the Activate timing.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <string>

struct WindowRequest {
    int width = 1280;  // the back buffer
    int height = 720;
    bool fullscreen = false;  // a borderless window over the screen, the back buffer stretched to it
    int samples = 0;          // multisampling; 0: none
    unsigned presentInterval = D3DPRESENT_INTERVAL_ONE;
    bool shown = true;             // false: a hidden window, for tests and timing programs
    bool hardwareVertices = true;  // try hardware vertex processing before software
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
