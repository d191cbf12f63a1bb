// Every call into the module passes through here, so that the hostile modes
// and the call trace see each one: the floating-point traps are set for the
// call alone, the trace learns which entry point the device calls come
// from, and the device state is disturbed between calls.
//
// `call` holds the call into the module and nothing else, above all no
// system call of the host's own. Under Wine, the floating-point words in
// force at a thread's last system call come back when a debugger suspends
// the thread inside a later call into the GL driver (the system call saved
// them in the thread's frame; the suspension sets the frame back). Made
// under the unmasked words, such a call turned the driver's arithmetic on
// the module's NaN vertices into an SSE trap inside the driver, whenever
// the driver works on this thread (csmt=0).
#pragma once

#include <d3d9.h>

#include <functional>

#include "host/hostile/state_perturbation.h"

struct ModuleGate {
    bool unmaskFp = false;
    bool traceEntries = false;
    IDirect3DDevice9* realDevice = nullptr;
    StatePerturbation* perturbation = nullptr;  // null: state left alone
    int fpControlChanges = 0;                   // calls after which the module left other FP control words
};

void CallModule(ModuleGate& gate, const char* entry, const std::function<void()>& call);
