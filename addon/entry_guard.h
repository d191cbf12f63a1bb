// GuardedEntry: how every entry point runs its body. The host's process must
// never see an exception or a floating-point trap from the module.
#pragma once

#include "addon/fp_environment.h"

template <typename Result, typename Body>
Result GuardedEntry(Result onFailure, Body&& body) noexcept
{
    ModuleFpEnvironment environment;
    try {
        return body();
    } catch (...) {
        return onFailure;
    }
}

template <typename Body>
void GuardedEntry(Body&& body) noexcept
{
    ModuleFpEnvironment environment;
    try {
        body();
    } catch (...) {
    }
}
