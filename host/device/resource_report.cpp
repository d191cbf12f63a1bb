/*
 * Prints one line of process memory and device reference figures. The module's share is the
 * current reference count less a baseline that the caller took earlier.
 */
#include "host/device/resource_report.h"

#include <windows.h>

#include <psapi.h>

#include <cstdio>

namespace {

struct MemoryFigures {
    unsigned long long privateBytes = 0;
    unsigned long long workingSetBytes = 0;
};

// Gives zeros when the query fails, so the report line is still printed in its usual form.
MemoryFigures ProcessMemory()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return {};
    // Windows reports the commit charge in both fields; Wine fills only
    // PagefileUsage.
    MemoryFigures figures;
    figures.privateBytes = counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
    figures.workingSetBytes = counters.WorkingSetSize;
    return figures;
}

}  // namespace

unsigned long DeviceReferences(IDirect3DDevice9* device)
{
    // AddRef returns the count including the reference just added: with 5 held it returns 6, and 5
    // is reported. The Release leaves the count as it was.
    const unsigned long withOurs = device->AddRef();
    device->Release();
    return withOurs - 1;
}

void ReportResources(const char* phase, IDirect3DDevice9* device, unsigned long hostReferences)
{
    const unsigned long refs = DeviceReferences(device);
    // Signed, so that a count below the baseline shows as negative: 3 now against 5 before gives
    // -2 and not a huge number.
    const long moduleRefs = static_cast<long>(refs) - static_cast<long>(hostReferences);
    const MemoryFigures memory = ProcessMemory();
    std::printf(
        "resources: phase=%s private_bytes=%llu working_set_bytes=%llu device_refs=%lu host_refs=%lu "
        "module_refs=%ld\n",
        phase, memory.privateBytes, memory.workingSetBytes, refs, hostReferences, moduleRefs);
    // Pushes the line out at once, so it is not left in the buffer if the process later ends
    // abnormally.
    std::fflush(stdout);
}
