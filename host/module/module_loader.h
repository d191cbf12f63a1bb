// Loads glomera.dll and finds its nine exports by name. The callback table
// is filled later by get_addon, called like every other entry point.
#pragma once

#include <windows.h>

#include <string>

#include "addon/host_abi.h"

struct ModuleApi {
    HMODULE dll = nullptr;
    void (*get_addon)(SaverCallbacks*) = nullptr;
    int32_t (*Create)(void*, SaverProps*) = nullptr;
    void (*Stop)(void) = nullptr;
    void (*Destroy)(void) = nullptr;
    int32_t (*GetStatus)(void) = nullptr;
    bool (*HasSettings)(void) = nullptr;
    uint32_t (*GetSettings)(HostSetting***) = nullptr;
    void (*FreeSettings)(void) = nullptr;
    int32_t (*SetSetting)(const char*, const void*) = nullptr;
    SaverCallbacks callbacks = {};
};

// Fills `api` from the DLL at `dllPath`. On failure returns false with a
// one-line reason (the DLL cannot be loaded, or which export is missing)
// and leaves nothing loaded.
bool LoadModule(const std::string& dllPath, ModuleApi& api, std::string& error);
void UnloadModule(ModuleApi& api);
