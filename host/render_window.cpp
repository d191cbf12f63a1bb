/*
 * Creates the window and a Direct3D 9 device sized to its client area, and turns user input into a
 * single request to end. The window procedure runs inside PumpMessages' dispatch and can only set
 * a file-wide flag, which PumpMessages then reports. The flag stays set until another window is
 * created. A failed creation releases whatever it had already made.
 */
#include "host/render_window.h"

namespace {

constexpr const char* kWindowClass = "glomera-host";

bool gEndRequested = false;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_CLOSE:
        // WM_CLOSE is not passed on, since the default handling would destroy the window while the
        // device still uses it. DestroyRenderWindow does that later.
        gEndRequested = true;
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

bool CreateRenderWindow(int width, int height, RenderWindow& out, std::string& error)
{
    out = RenderWindow{};
    // A request left over from an earlier window would otherwise end the new one at its first
    // pump.
    gEndRequested = false;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    RegisterClassA(&wc);

    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame = {0, 0, width, height};
    // Grows the rectangle by the borders and caption. Its left and top become negative, so the
    // outer size is the difference of the edges, not right and bottom alone.
    AdjustWindowRect(&frame, style, FALSE);
    out.window = CreateWindowA(kWindowClass, "glomera", style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                               frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!out.window) {
        error = "cannot create the window (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    ShowWindow(out.window, SW_SHOWNORMAL);
    UpdateWindow(out.window);

    out.d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!out.d3d) {
        error = "Direct3D 9 is not available";
        DestroyRenderWindow(out);
        return false;
    }
    D3DPRESENT_PARAMETERS pp = {};
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferWidth = width;
    pp.BackBufferHeight = height;
    pp.BackBufferCount = 1;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    pp.hDeviceWindow = out.window;
    // Frame times are measured, so the swap must not wait for the display.
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    HRESULT hr = out.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, out.window,
                                       D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &out.device);
    // A second attempt with software vertex processing serves adapters that cannot process
    // vertices in hardware. The error below reports this last result.
    if (FAILED(hr))
        hr = out.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, out.window,
                                   D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &out.device);
    if (FAILED(hr)) {
        char code[16];
        wsprintfA(code, "0x%08lx", static_cast<unsigned long>(hr));
        error = std::string("cannot create a Direct3D 9 HAL device (") + code + ")";
        DestroyRenderWindow(out);
        return false;
    }
    out.width = width;
    out.height = height;
    return true;
}

// Copes with a half-built window, as null members are skipped. The device goes before the window
// it presents to, and the final reset makes a second call harmless.
void DestroyRenderWindow(RenderWindow& window)
{
    if (window.device)
        window.device->Release();
    if (window.d3d)
        window.d3d->Release();
    if (window.window)
        DestroyWindow(window.window);
    window = RenderWindow{};
}

bool PumpMessages()
{
    MSG message;
    // Empties the queue without waiting, so a frame is never held up when no message is pending.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            gEndRequested = true;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return !gEndRequested;
}
