// Every call into the module passes through here, so that the hostile modes
// see each one: the floating-point traps are set for the call alone, and
// the device state is disturbed between calls.
#pragma once

#include <d3d9.h>

#include <functional>

#include "host/state_perturbation.h"

struct ModuleGate {
    bool unmaskFp = false;
    IDirect3DDevice9* realDevice = nullptr;
    StatePerturbation* perturbation = nullptr;  // null: state left alone
    int fpControlChanges = 0;  // calls after which the module left other FP control words
};

void CallModule(ModuleGate& gate, const char* entry, const std::function<void()>& call);
