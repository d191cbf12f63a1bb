// The preset parameters: the built-in defaults and the loader that applies
// the selected preset file on top of them.
#pragma once

struct ModuleState;

void ApplyDefaults(ModuleState& module);
void LoadPreset(ModuleState& module);
