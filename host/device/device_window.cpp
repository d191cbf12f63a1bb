/*
 * Builds a window and a Direct3D 9 device as one unit, filling a single RenderWindow step by step:
 * window, Direct3D object, multisample check, device. A failure once the window exists goes
 * through DestroyRenderWindow, which copes with a half-filled struct because members not yet
 * reached are null. The window uses the procedure from input.cpp, and that code's state is reset
 * for each new window before it can be shown.
 */
#include "host/device/device_window.h"

#include "host/device/input.h"
#include "host/device/system_errors.h"

namespace {

constexpr const char* kWindowClass = "glomera-host";

// Direct3D 9 needs the depth buffer to have the same multisample type as the back buffer, so a
// count is usable only when both formats accept it. The formats and the windowed flag must match
// the present parameters in CreateRenderWindow, or the answer is about another device.
bool SamplesOffered(IDirect3D9* d3d, int samples)
{
    const auto type = static_cast<D3DMULTISAMPLE_TYPE>(samples);
    return SUCCEEDED(d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, type,
                                                     nullptr)) &&
           SUCCEEDED(
               d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_D24S8, TRUE, type, nullptr));
}

// The sample counts from 2 to 16 that the device offers for both the back
// buffer and the depth buffer, as "2, 4"; "none" when it offers none.
std::string OfferedSampleCounts(IDirect3D9* d3d)
{
    std::string offered;
    for (int n = 2; n <= 16; ++n)
        if (SamplesOffered(d3d, n))
            offered += (offered.empty() ? "" : ", ") + std::to_string(n);
    return offered.empty() ? "none" : offered;
}

bool CreateWindowFor(const WindowRequest& request, RenderWindow& out, std::string& error)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = InputWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    // When a second window is made in the same process this call fails because the class exists,
    // and the window is then created from the first registration. The result is therefore not
    // checked.
    RegisterClassA(&wc);

    if (request.fullscreen) {
        const SIZE screen = ScreenSize();
        // A popup has no frame, so its client area is the whole screen, whatever back buffer size
        // was requested.
        out.window = CreateWindowExA(WS_EX_TOPMOST, kWindowClass, "glomera", WS_POPUP, 0, 0, screen.cx, screen.cy,
                                     nullptr, nullptr, instance, nullptr);
    } else {
        const DWORD style = WS_OVERLAPPEDWINDOW;
        RECT frame = {0, 0, request.width, request.height};
        // Grows the rectangle outwards from the client area, so left and top become negative and
        // the outer size is a difference. With borders of 8 pixels, a width of 1280 runs from -8
        // to 1288 and gives a window 1296 wide.
        AdjustWindowRect(&frame, style, FALSE);
        out.window =
            CreateWindowA(kWindowClass, "glomera", style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                          frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    }
    if (!out.window) {
        // Without a display Wine's window driver fails with no error code,
        // which the system's text would call success.
        const DWORD code = GetLastError();
        error = code != 0 ? "cannot create the window: " + WindowsErrorText(code)
                          : std::string("cannot create the ") + (request.fullscreen ? "full-screen " : "") +
                                "window: the system gives no reason, as when there is no display to open it on "
                                "(is DISPLAY set? scripts/wine-run starts a private X server when it is not)";
        return false;
    }
    // Clears the previous run's ending before the new window's messages are pumped; otherwise the
    // first PumpMessages would report the old key or click.
    ResetInput(request.fullscreen);
    if (!request.shown)
        return true;
    ShowWindow(out.window, SW_SHOWNORMAL);
    UpdateWindow(out.window);
    // Key presses go to the foreground window, so without this a key might not end a full-screen
    // run.
    if (request.fullscreen)
        SetForegroundWindow(out.window);
    return true;
}

}  // namespace

SIZE ScreenSize()
{
    return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool CreateRenderWindow(const WindowRequest& request, RenderWindow& out, std::string& error)
{
    // Overwrites the struct without releasing anything, so `out` must not hold a live window or
    // device on entry.
    out = RenderWindow{};
    if (!CreateWindowFor(request, out, error))
        return false;

    out.d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!out.d3d) {
        error = "Direct3D 9 is not available";
        DestroyRenderWindow(out);
        return false;
    }
    // Checked before device creation so that the error can name the counts that would work; a
    // plain CreateDevice failure could not say that samples were the cause.
    if (request.samples > 0 && !SamplesOffered(out.d3d, request.samples)) {
        error = "--msaa " + std::to_string(request.samples) + ": the device offers no " +
                std::to_string(request.samples) + "-sample back buffer (it offers: " + OfferedSampleCounts(out.d3d) +
                ")";
        DestroyRenderWindow(out);
        return false;
    }
    D3DDISPLAYMODE mode = {};
    if (SUCCEEDED(out.d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)))
        out.displayRate = mode.RefreshRate;

    D3DPRESENT_PARAMETERS pp = {};
    // Windowed even for a full-screen request: the borderless window covers the desktop, the
    // display mode stays as it is, and Present stretches the back buffer to the client area.
    pp.Windowed = TRUE;
    // The discard swap effect is the one Direct3D 9 allows together with multisampling.
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferWidth = request.width;
    pp.BackBufferHeight = request.height;
    pp.BackBufferCount = 1;
    // The enum's values equal their sample counts, 4 for four samples and 0 for none, so the
    // number can be cast directly.
    pp.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(request.samples);
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    pp.hDeviceWindow = out.window;
    pp.PresentationInterval = request.presentInterval;
    // Starts as a failure so that the software attempt below runs both when hardware processing
    // was refused and when it was not requested.
    HRESULT hr = D3DERR_NOTAVAILABLE;
    if (request.hardwareVertices)
        hr = out.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, out.window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                   &pp, &out.device);
    if (FAILED(hr))
        hr = out.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, out.window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                   &pp, &out.device);
    if (FAILED(hr)) {
        error = "cannot create a Direct3D 9 HAL device: " + DeviceErrorText(hr);
        DestroyRenderWindow(out);
        return false;
    }
    out.width = request.width;
    out.height = request.height;
    return true;
}

// Releases in the reverse order of creation, the window last because the device presents into it.
// Resetting the struct afterwards makes a second call do nothing.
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
