// Resource figures for leak checks across runs: the process's private
// memory and the module's live device objects, printed as one line
//   resources: phase=<phase> private_bytes=N working_set_bytes=N device_refs=N
//              host_refs=N module_refs=N
#pragma once

#include <d3d9.h>

// The references on `device` now: one for each live resource made on it,
// plus the ones its creator holds.
unsigned long DeviceReferences(IDirect3DDevice9* device);

// `hostReferences`: what DeviceReferences gave before the module's first
// call, when only the host's own objects existed.
void ReportResources(const char* phase, IDirect3DDevice9* device, unsigned long hostReferences);
