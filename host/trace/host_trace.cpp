/*
 * Starts and ends a trace that goes to a file. The file is opened first, so when that fails
 * neither the module's imports nor the file observer have been touched. Ending stops the file
 * calls first, then the trace, then closes the file.
 */
#include "host/trace/host_trace.h"

#include "host/files/file_layer.h"

bool StartHostTrace(const std::string& path, IDirect3DDevice9* device, HMODULE module, HostTrace& hostTrace,
                    std::string& error)
{
    hostTrace.out = std::fopen(path.c_str(), "w");
    if (!hostTrace.out) {
        error = "cannot write the trace file " + path;
        return false;
    }
    hostTrace.trace = std::make_unique<DeviceTrace>(device, hostTrace.out);
    TraceModuleImports(module);
    SetFileCallObserver(&TraceFileCall);
    return true;
}

void EndHostTrace(HostTrace& hostTrace)
{
    SetFileCallObserver(nullptr);
    // Must come before fclose: it marks the state closed, so wrappers the module still holds no
    // longer write to `out`.
    hostTrace.trace.reset();
    if (hostTrace.out)
        std::fclose(hostTrace.out);
    hostTrace.out = nullptr;
}
