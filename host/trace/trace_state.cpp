/*
 * Holds the entry label and the list of live traces for the whole process, and writes lines for
 * the trace it is handed. The list keeps bare pointers in order of registration, so a state must
 * be unregistered before it is destroyed. The last one registered counts as the newest.
 */
#include "host/trace/trace_state.h"

#include <algorithm>

#include "host/trace/device_trace.h"

namespace {

std::string& EntryLabel()
{
    // Built on first use, so it exists even for a call made during static initialisation.
    static std::string label = "-";
    return label;
}

std::vector<TraceState*>& LiveTraces()
{
    static std::vector<TraceState*> traces;
    return traces;
}

}  // namespace

void SetTraceEntry(const char* entry)
{
    EntryLabel() = entry && *entry ? entry : "-";
}

void Record(TraceState& trace, const LineFields& fields)
{
    if (!trace.open)
        return;
    std::string line = EntryLabel() + ' ' + fields.Text();
    if (trace.out) {
        std::fputs(line.c_str(), trace.out);
        std::fputc('\n', trace.out);
        std::fflush(trace.out);
    } else {
        trace.lines.push_back(std::move(line));
    }
}

std::string NewHandleId(TraceState& trace, const char* kind)
{
    // A kind not met before enters the map as 0 and is raised before use, so its first id ends in
    // 1.
    return kind + std::to_string(++trace.lastIdOfKind[kind]);
}

void RegisterTrace(TraceState* trace)
{
    LiveTraces().push_back(trace);
}

void UnregisterTrace(TraceState* trace)
{
    auto& traces = LiveTraces();
    traces.erase(std::remove(traces.begin(), traces.end(), trace), traces.end());
}

TraceState* TraceOfProxyDevice(IDirect3DDevice9* device)
{
    // The test for a null `device` keeps it from matching a state whose proxyDevice is null.
    for (TraceState* trace : LiveTraces())
        if (device && trace->proxyDevice == device)
            return trace;
    return nullptr;
}

TraceState* NewestTrace()
{
    return LiveTraces().empty() ? nullptr : LiveTraces().back();
}
