#include "addon/setting_record.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "addon/host_abi.h"

namespace {

struct FreeString {
    void operator()(char* text) const { free(text); }
};
using OwnedString = std::unique_ptr<char, FreeString>;

// A null stays null; a copy that cannot be made is an error, not a null,
// which would turn the record into one without id or label.
OwnedString CopyOrNull(const char* text)
{
    if (!text)
        return nullptr;
    OwnedString copy(strdup(text));
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

}  // namespace

SettingRecord::SettingRecord(int32_t type, const char* id, const char* label)
    : type(type), id(nullptr), label(nullptr), current(0)
{
    OwnedString idCopy = CopyOrNull(id);
    OwnedString labelCopy = CopyOrNull(label);
    this->id = idCopy.release();
    this->label = labelCopy.release();
}

SettingRecord::SettingRecord(const SettingRecord& other)
    : type(other.type), id(nullptr), label(nullptr), current(other.current), entries(other.entries)
{
    OwnedString idCopy = CopyOrNull(other.id);
    OwnedString labelCopy = CopyOrNull(other.label);
    id = idCopy.release();
    label = labelCopy.release();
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
