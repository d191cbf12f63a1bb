// The state operations behind the four settings exports, which bind them to
// gModule, so that tests can run them on a state of their own.
#pragma once

#include <cstdint>

#include "addon/host_abi.h"

struct ModuleState;

// Builds the host's array from settingsList, storing it at *out and in the
// state, and returns its count; scans the catalogue first only when
// settingsList is empty.
//
// A second call without a FreeSettings between leaks the first array: the
// state then remembers only the new one, so FreeSettings frees only that.
// It stays so on purpose. The host frees each array before it asks again,
// and an array it has been handed may still be read by it; freeing that
// array here would turn a host's slip into a read of freed memory, where a
// leak of a few small blocks costs nothing that matters.
uint32_t HandOutSettings(ModuleState& module, HostSetting*** out);

// Frees the array last handed out, if any.
void FreeHandedOutSettings(ModuleState& module);

// kStatusOk after selecting entry *value of "preset"; kStatusFailure, with
// nothing changed, for anything else.
int32_t SelectSetting(ModuleState& module, const char* id, const void* value);
