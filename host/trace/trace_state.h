// What one trace knows: where its lines go, the ids it has handed out and
// the wrapped objects it can unwrap. Shared by the proxies, which may
// outlive the DeviceTrace that made them; once it is gone they forward
// without recording.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/trace/line_format.h"

// A wrapper the trace handed to the module in place of a real object.
struct WrappedHandle {
    std::string kind;  // "vb", "tex"
    void* real;
    std::string id;
};

struct TraceState : std::enable_shared_from_this<TraceState> {
    IDirect3DDevice9* realDevice = nullptr;
    IDirect3DDevice9* proxyDevice = nullptr;
    FILE* out = nullptr;  // null: lines kept in `lines`
    bool open = true;
    std::vector<std::string> lines;

    std::map<std::string, unsigned> lastIdOfKind;
    // Handles the trace names but does not wrap (shaders, 2D textures).
    std::map<const void*, std::string> handleIds;
    // Live wrappers, by the pointer the module holds.
    std::map<const void*, WrappedHandle> wrappers;
    std::map<std::string, std::vector<uint8_t>> lastUnlockedBytes;
    // Set by SetFVF; decodes the vertices of DrawPrimitiveUP.
    DWORD currentFvf = 0;
};

// Writes "<entry> <fields>" to the trace's sink, unless it is closed.
void Record(TraceState& trace, const LineFields& fields);

// "vb1", "vb2", ... for kind "vb": ids per kind in creation order.
std::string NewHandleId(TraceState& trace, const char* kind);

// The traces that are alive, newest last, for the D3DX redirections, which
// have no device to go by (matrices) or must find the trace of a proxy.
void RegisterTrace(TraceState* trace);
void UnregisterTrace(TraceState* trace);
TraceState* TraceOfProxyDevice(IDirect3DDevice9* device);
TraceState* NewestTrace();
