// The nine exports, under their undecorated names (see glomera.def).
#pragma once

#include "addon/host_abi.h"

extern "C" {
void get_addon(SaverCallbacks* callbacks);
int32_t Create(void* ignored, SaverProps* props);
void Stop(void);
void Destroy(void);
int32_t GetStatus(void);

bool HasSettings(void);
uint32_t GetSettings(HostSetting*** out);
void FreeSettings(void);
int32_t SetSetting(const char* id, const void* value);
}
