// Writes the back buffer of a frame as a PNG, through a system-memory copy
// because a discarded swap chain's back buffer cannot be locked. A
// multisampled back buffer is first resolved into a plain render target,
// since a multisampled surface cannot be read back.
#pragma once

#include <d3d9.h>

#include <string>

struct FrameCapture {
    std::string dir;
    int every = 1;
    IDirect3DSurface9* copy = nullptr;      // holds a device reference
    IDirect3DSurface9* resolved = nullptr;  // a multisampled back buffer is resolved here first
};

// Makes the system-memory copy of the back buffer, before the module runs,
// so that the host's own device references stay the same during the run.
bool PrepareCapture(FrameCapture& capture, IDirect3DDevice9* device, std::string& error);
bool CaptureWanted(const FrameCapture& capture, long long frame);

// Saves the current back buffer (after PrepareCapture) as <dir>/frame-NNNNNN.png. Call after
// EndScene and before Present. Returns false with a reason on failure.
bool CaptureFrame(FrameCapture& capture, IDirect3DDevice9* device, long long frame, std::string& error);
void ReleaseCapture(FrameCapture& capture);
