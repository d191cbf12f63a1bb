// The --trace option: the module gets a proxy of the device that writes one
// line per call to a file, its D3DX calls and its file calls included.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <cstdio>
#include <memory>
#include <string>

#include "host/trace/device_trace.h"

struct HostTrace {
    FILE* out = nullptr;
    std::unique_ptr<DeviceTrace> trace;
};

// Opens `path` and wraps `device`; the module is to be handed
// hostTrace.trace->Device(). Returns false with a reason on failure.
bool StartHostTrace(const std::string& path, IDirect3DDevice9* device, HMODULE module, HostTrace& hostTrace,
                    std::string& error);

// Ends the trace and closes its file; before the real device goes.
void EndHostTrace(HostTrace& hostTrace);
