// The host's window and its Direct3D 9 HAL device, created as a real host
// would: no FPU_PRESERVE, so the runtime may change the FPU control word.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <string>

struct RenderWindow {
    HWND window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    int width = 0;
    int height = 0;
};

// A window whose client area is width x height with a device of that size
// and a D24S8 depth buffer. On failure returns false with a reason.
bool CreateRenderWindow(int width, int height, RenderWindow& out, std::string& error);
void DestroyRenderWindow(RenderWindow& window);

// Handles pending window messages. Returns false once the user asked the
// screensaver to end: a key, a mouse click, or the window closing.
bool PumpMessages();
