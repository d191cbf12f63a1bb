/*
 * Saves chosen frames of the device's back buffer as PNG files. PrepareCapture creates the
 * surfaces once, CaptureFrame reuses them for each saved frame, and ReleaseCapture gives them
 * back. The data goes from the back buffer, through the resolve target if there is one, into
 * system memory and then to disk.
 */
#include "host/frames/frame_capture.h"

#include <windows.h>

#include <d3dx9.h>

#include <cstdio>

#include "host/files/directories.h"

// `every` must not be zero. Frame 0 is captured, then each multiple: with 50, frames 0, 50 and
// 100.
bool CaptureWanted(const FrameCapture& capture, long long frame)
{
    return !capture.dir.empty() && frame % capture.every == 0;
}

// A failure may leave `resolved` already created, so ReleaseCapture is needed after a failed call
// too.
bool PrepareCapture(FrameCapture& capture, IDirect3DDevice9* device, std::string& error)
{
    if (!MakeDirectories(capture.dir)) {
        error = "cannot create the capture directory " + capture.dir;
        return false;
    }
    IDirect3DSurface9* backBuffer = nullptr;
    if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) {
        error = "cannot get the back buffer";
        return false;
    }
    D3DSURFACE_DESC desc;
    backBuffer->GetDesc(&desc);
    backBuffer->Release();
    if (desc.MultiSampleType != D3DMULTISAMPLE_NONE &&
        FAILED(device->CreateRenderTarget(desc.Width, desc.Height, desc.Format, D3DMULTISAMPLE_NONE, 0, FALSE,
                                          &capture.resolved, nullptr))) {
        error = "cannot create a render target to resolve the multisampled back buffer into";
        return false;
    }
    // GetRenderTargetData demands the same size and format on both sides, so both surfaces follow
    // the back buffer's description.
    if (FAILED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                   &capture.copy, nullptr))) {
        error = "cannot create a system-memory surface for the capture";
        return false;
    }
    return true;
}

bool CaptureFrame(FrameCapture& capture, IDirect3DDevice9* device, long long frame, std::string& error)
{
    IDirect3DSurface9* backBuffer = nullptr;
    if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) {
        error = "cannot get the back buffer";
        return false;
    }
    HRESULT hr = S_OK;
    if (capture.resolved)
        hr = device->StretchRect(backBuffer, nullptr, capture.resolved, nullptr, D3DTEXF_NONE);
    if (SUCCEEDED(hr))
        hr = device->GetRenderTargetData(capture.resolved ? capture.resolved : backBuffer, capture.copy);
    // GetBackBuffer added a reference; dropping it before the result is checked covers success and
    // failure alike.
    backBuffer->Release();
    if (FAILED(hr)) {
        error = "cannot read the back buffer back";
        return false;
    }
    char name[32];
    // Six digits are a minimum: frame 42 gives "/frame-000042.png", and larger numbers simply
    // grow. Even the longest long long fits the 32 bytes.
    std::snprintf(name, sizeof name, "/frame-%06lld.png", frame);
    const std::string path = capture.dir + name;
    if (FAILED(D3DXSaveSurfaceToFileA(path.c_str(), D3DXIFF_PNG, capture.copy, nullptr, nullptr))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Clearing the pointers makes a second call harmless, as is a call when nothing was created.
void ReleaseCapture(FrameCapture& capture)
{
    if (capture.copy)
        capture.copy->Release();
    if (capture.resolved)
        capture.resolved->Release();
    capture.copy = nullptr;
    capture.resolved = nullptr;
}
