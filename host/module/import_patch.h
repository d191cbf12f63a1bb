// Redirects a loaded module's calls to an imported function: the host uses
// it to put its file layer and its call trace between the module and the
// system DLLs, without the module knowing.
#pragma once

#include <windows.h>

// Replaces every import of `function` from `dllName` (matched ignoring case)
// in `module`'s import table by `replacement`. Returns the original address,
// or null when the module does not import the function.
void* PatchImport(HMODULE module, const char* dllName, const char* function, void* replacement);
