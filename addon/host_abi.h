// The records and entry points that the host vumo and the module share.
// Laid out for the 32-bit Windows target, where the static_asserts hold.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/d3d9_forward.h"

constexpr int32_t kStatusOk = 0;
constexpr int32_t kStatusFailure = 4;  // the host's failure code: 4, never 1

constexpr int32_t kSettingTypeList = 2;

extern "C" {

typedef void (*SaverCallback)(void);

// Filled by get_addon: the three functions the host reaches only through it.
struct SaverCallbacks {
    SaverCallback Activate;
    SaverCallback RenderFrame;
    SaverCallback QueryInfo;
};

// The host's properties record. The module reads the four named words only.
// clang-format off
struct SaverProps {
    IDirect3DDevice9* device;  // offset 0
    int32_t unread4;
    int32_t unread8;
    int32_t width;             // offset 12
    int32_t height;            // offset 16
    int32_t unread20;
    int32_t unread24;
    const char* addonPath;     // offset 28, no trailing separator
};

// One setting as the host reads it; blocks and strings come from malloc and
// strdup and are freed by the module on FreeSettings.
struct HostSetting {
    int32_t type;
    char* id;
    char* label;
    int32_t current;
    char** entries;       // entryCount strings from index 0, or null
    uint32_t entryCount;
};
// clang-format on

}  // extern "C"

#if INTPTR_MAX == INT32_MAX
static_assert(offsetof(SaverCallbacks, RenderFrame) == 4 && offsetof(SaverCallbacks, QueryInfo) == 8 &&
                  sizeof(SaverCallbacks) == 12,
              "SaverCallbacks: three 4-byte slots");
static_assert(offsetof(SaverProps, device) == 0 && offsetof(SaverProps, width) == 12 &&
                  offsetof(SaverProps, height) == 16 && offsetof(SaverProps, addonPath) == 28 &&
                  sizeof(SaverProps) == 32,
              "SaverProps: the host's 32-bit layout");
static_assert(offsetof(HostSetting, id) == 4 && offsetof(HostSetting, label) == 8 &&
                  offsetof(HostSetting, current) == 12 && offsetof(HostSetting, entries) == 16 &&
                  offsetof(HostSetting, entryCount) == 20 && sizeof(HostSetting) == 24,
              "HostSetting: six 4-byte fields back to back");
#endif
