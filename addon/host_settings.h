// The HostSetting arrays handed to the host: built from the module's
// records, freed when the host is done with them.
#pragma once

#include <cstdint>
#include <vector>

#include "addon/host_abi.h"
#include "addon/setting_record.h"

// Stores a new malloc'd array of one block per record at *out and returns
// the record count. A record with a null id or label becomes a zero block;
// empty entries are left out. If memory runs out, whatever was built is
// freed, *out is null and the result 0: the host is offered nothing rather
// than a half-built array.
uint32_t BuildHostSettings(const std::vector<SettingRecord>& list, HostSetting*** out);

// Frees an array of count blocks; with count 0 nothing is freed.
void FreeHostSettings(uint32_t count, HostSetting** array);
