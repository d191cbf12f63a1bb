// A record of every Direct3D 9 call the module makes, one text line per call
// (format: docs/trace-format.md), so that the host can write a run to a file
// and the module tests can compare Activate and a frame with their tables.
//
// Use: wrap the real device in a DeviceTrace and hand the module
// trace.Device() instead of the real one; call TraceModuleImports on the
// module once so its D3DX calls show up too; call SetTraceEntry before each
// entry point of the module.
#pragma once

#include <windows.h>

#include <d3d9.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct TraceState;
class TracedDevice;

class DeviceTrace {
public:
    // Lines are kept in memory and read with Lines().
    explicit DeviceTrace(IDirect3DDevice9* realDevice);
    // Lines are written to `out` (flushed line by line, so a crash loses
    // nothing) and not kept. `out` stays the caller's.
    DeviceTrace(IDirect3DDevice9* realDevice, FILE* out);
    ~DeviceTrace();
    DeviceTrace(const DeviceTrace&) = delete;
    DeviceTrace& operator=(const DeviceTrace&) = delete;

    // The proxy to give to the module. It lives as long as this object;
    // its AddRef and Release go to the real device, which the caller keeps
    // alive for the life of this object.
    IDirect3DDevice9* Device();

    // The lines recorded in memory so far, without line ends.
    std::vector<std::string> Lines() const;
    void ClearLines();

    // The bytes that were locked in the vertex buffer with id `bufferId`
    // ("vb1", ...) as they stood when it was last unlocked; empty when the
    // id is unknown or the buffer was never locked and unlocked.
    std::vector<uint8_t> LastUnlockedBytes(const std::string& bufferId) const;

private:
    std::shared_ptr<TraceState> state_;
    std::unique_ptr<TracedDevice> device_;
};

// Names the module entry point that the calls from now on come from
// ("Activate", "RenderFrame", ...); the first field of every line. Shared
// by all traces of the process, as the module is; "-" until first set.
void SetTraceEntry(const char* entry);

// Routes `module`'s imports of D3DXCreateCubeTextureFromFileInMemory,
// D3DXMatrixRotationYawPitchRoll, D3DXMatrixLookAtLH and
// D3DXMatrixPerspectiveFovLH from d3dx9_43.dll through the trace. Works on
// a loaded DLL and on the running exe (GetModuleHandle(nullptr)); calling it
// again on the same module is harmless. While no trace is alive the
// redirected functions behave exactly as the originals.
void TraceModuleImports(HMODULE module);

// Records one of the module's file calls in the newest live trace (none:
// nothing happens), as "<entry> <function> [<mode>] <outcome> <name>"; the
// name comes last since it may hold spaces. The host's file layer reports
// them (host/files/file_layer.h).
void TraceFileCall(const char* function, const char* mode, const char* name, const char* outcome);
