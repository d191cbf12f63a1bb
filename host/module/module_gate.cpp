/*
 * Wraps one call into the module with the trace's entry name, the floating-point environment and
 * the crash report's entry name, then disturbs the device state.
 */
#include "host/module/module_gate.h"

#include <cstdio>

#include "host/hostile/hostile_fp_environment.h"
#include "host/module/crash_report.h"
#include "host/trace/device_trace.h"

void CallModule(ModuleGate& gate, const char* entry, const std::function<void()>& call)
{
    if (gate.traceEntries)
        SetTraceEntry(entry);
    {
        HostileFpEnvironment fp(gate.unmaskFp);
        SetCrashEntry(entry);
        call();
        SetCrashEntry(nullptr);
        // Every offending call is counted, but only the first prints.
        if (!fp.Restore() && gate.fpControlChanges++ == 0)
            std::fprintf(stderr, "glomera-host: warning: %s did not restore the floating-point control words\n", entry);
    }
    if (gate.perturbation && gate.realDevice)
        PerturbDeviceState(*gate.perturbation, gate.realDevice);
}
