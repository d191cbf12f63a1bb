#include "addon/setting_record.h"

#include <cstdlib>
#include <cstring>

#include "addon/host_abi.h"

static char* CopyOrNull(const char* text)
{
    return text ? strdup(text) : nullptr;
}

SettingRecord::SettingRecord(int32_t type, const char* id, const char* label)
    : type(type), id(CopyOrNull(id)), label(CopyOrNull(label)), current(0)
{
}

SettingRecord::SettingRecord(const SettingRecord& other)
    : type(other.type),
      id(CopyOrNull(other.id)),
      label(CopyOrNull(other.label)),
      current(other.current),
      entries(other.entries)
{
}

SettingRecord::~SettingRecord()
{
    free(id);
    free(label);
}

void SettingRecord::AddEntry(const char* text)
{
    if (text && type == kSettingTypeList)
        entries.emplace_back(text);
}

void SettingRecord::ClearEntries()
{
    entries.clear();
}
