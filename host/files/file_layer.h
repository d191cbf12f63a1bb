// The host's file layer: the module hands "special://" names to the C
// runtime unchanged, so the host puts these functions in the place of the
// module's imports of fopen and the find-file functions from msvcrt.dll.
// Searches deliver their matches sorted by name ignoring ASCII case, as
// NTFS does, so that the first match is the same on every machine.
#pragma once

#include <windows.h>

#include <io.h>
#include <cstdint>
#include <cstdio>

#include "host/files/mapped_names.h"

void SetFileLayerRoots(const SpecialRoots& roots);

// Told of every open and search the module makes through the file layer
// (the trace records them): the function ("fopen", "_findfirst64"), the
// mode of an open (else null), the name as the C runtime got it or, for a
// refused name, as the module gave it, and the outcome ("found", "missing",
// "refused"). Null: nobody is told.
using FileCallObserver = void (*)(const char* function, const char* mode, const char* name, const char* outcome);
void SetFileCallObserver(FileCallObserver observer);

// Patches `module`'s imports. Returns how many of the four functions it
// imports and now reaches through the file layer.
int InstallFileLayer(HMODULE module);

FILE* __cdecl FileLayerFopen(const char* name, const char* mode);
intptr_t __cdecl FileLayerFindFirst64(const char* pattern, struct __finddata64_t* data);
int __cdecl FileLayerFindNext64(intptr_t handle, struct __finddata64_t* data);
int __cdecl FileLayerFindClose(intptr_t handle);
