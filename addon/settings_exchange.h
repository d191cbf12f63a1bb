// The state operations behind the four settings exports, which bind them to
// gModule, so that tests can run them on a state of their own.
#pragma once

#include <cstdint>

#include "addon/host_abi.h"

struct ModuleState;

// Builds the host's array from settingsList, storing it at *out and in the
// state, and returns its count; scans the catalogue first only when
// settingsList is empty.
uint32_t HandOutSettings(ModuleState& module, HostSetting*** out);

// Frees the array last handed out, if any.
void FreeHandedOutSettings(ModuleState& module);

// kStatusOk after selecting entry *value of "preset"; kStatusFailure, with
// nothing changed, for anything else.
int32_t SelectSetting(ModuleState& module, const char* id, const void* value);
