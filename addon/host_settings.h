// The settings exchange with the host: the HostSetting arrays handed out
// and the state operations behind the four exports (which bind them to
// gModule), so that tests can run them on a state of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "addon/host_abi.h"
#include "addon/setting_record.h"

struct ModuleState;

// Stores a new malloc'd array of one block per record at *out and returns
// the record count. A record with a null id or label becomes a zero block;
// empty entries are left out. If memory runs out, whatever was built is
// freed, *out is null and the result 0: the host is offered nothing rather
// than a half-built array.
uint32_t BuildHostSettings(const std::vector<SettingRecord>& list, HostSetting*** out);

// Frees an array of count blocks; with count 0 nothing is freed.
void FreeHostSettings(uint32_t count, HostSetting** array);

// Scans the catalogue first only when settingsList is empty.
uint32_t GetSettings(ModuleState& module, HostSetting*** out);
void FreeSettings(ModuleState& module);
// kStatusOk after selecting entry *value of "preset"; kStatusFailure, with
// nothing changed, for anything else.
int32_t SetSetting(ModuleState& module, const char* id, const void* value);
