// Every call into the module passes through here, so that the hostile modes
// and the call trace see each one: the floating-point traps are set for the
// call alone, the trace learns which entry point the device calls come
// from, and the device state is disturbed between calls.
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
