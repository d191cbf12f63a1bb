// SettingRecord: a setting as the module keeps it, with owned strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SettingRecord {
public:
    SettingRecord(int32_t type, const char* id, const char* label);
    SettingRecord(const SettingRecord& other);  // deep copy, whatever the type
    SettingRecord& operator=(const SettingRecord&) = delete;
    ~SettingRecord();

    // Appends a copy of text to a list setting; ignores null and other types.
    void AddEntry(const char* text);
    void ClearEntries();

    int32_t type;
    char* id;     // owned, may be null
    char* label;  // owned, may be null
    int32_t current;
    std::vector<std::string> entries;
};
