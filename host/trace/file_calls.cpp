/*
 * Turns a reported file call into one line of the newest live trace, leaving the mode field out
 * altogether when `mode` is null.
 */
#include "host/trace/device_trace.h"

#include "host/trace/trace_state.h"

void TraceFileCall(const char* function, const char* mode, const char* name, const char* outcome)
{
    TraceState* trace = NewestTrace();
    if (!trace)
        return;
    LineFields fields(function);
    if (mode)
        fields.Add(mode);
    Record(*trace, fields.Add(outcome).Add(name));
}
