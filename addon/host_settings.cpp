/*
 * Turns the module's setting records into plain C blocks for the host and takes them apart again.
 * BuildHostSettings allocates the pointer array and has BuildHostSetting fill one block per
 * record, while FreeHostSettings undoes both. All memory here comes from malloc or strdup, so free
 * is its matching release. A block is zeroed before anything is stored in it, which lets the same
 * freeing code handle one that is only partly filled.
 */
#include "addon/host_settings.h"

#include <cstdlib>
#include <cstring>

namespace {

void FreeHostSetting(HostSetting* block)
{
    if (!block)
        return;
    // A zero block has type 0 and skips this part. A list without entries has count 0 and a null
    // array, which free ignores.
    if (block->type == kSettingTypeList) {
        for (uint32_t i = 0; i < block->entryCount; ++i)
            free(block->entries[i]);
        free(block->entries);
    }
    free(block->id);
    free(block->label);
    free(block);
}

// Null when memory runs out; nothing is left allocated then.
HostSetting* BuildHostSetting(const SettingRecord& record)
{
    auto* block = static_cast<HostSetting*>(malloc(sizeof(HostSetting)));
    if (!block)
        return nullptr;
    *block = HostSetting{};
    if (!record.id || !record.label)
        return block;

    block->id = strdup(record.id);
    block->label = strdup(record.label);
    block->type = record.type;
    block->current = record.current;
    if (!block->id || !block->label) {
        FreeHostSetting(block);
        return nullptr;
    }
    if (record.type != kSettingTypeList || record.entries.empty())
        return block;

    // Room for every entry, though empty ones take no slot: "a", "", "b" allocate three pointers,
    // fill slots 0 and 1 and leave entryCount at 2.
    block->entries = static_cast<char**>(malloc(record.entries.size() * sizeof(char*)));
    if (!block->entries) {
        FreeHostSetting(block);
        return nullptr;
    }
    for (const std::string& entry : record.entries) {
        if (entry.empty())
            continue;
        char* copy = strdup(entry.c_str());
        if (!copy) {
            FreeHostSetting(block);
            return nullptr;
        }
        // The count grows only once the copy exists, so a failure on a later entry frees exactly
        // the strings stored so far.
        block->entries[block->entryCount++] = copy;
    }
    return block;
}

void FreeBlocksAndArray(uint32_t count, HostSetting** array)
{
    for (uint32_t i = 0; i < count; ++i)
        FreeHostSetting(array[i]);
    free(array);
}

}  // namespace

uint32_t BuildHostSettings(const std::vector<SettingRecord>& list, HostSetting*** out)
{
    *out = nullptr;
    if (list.empty())
        return 0;
    auto* array = static_cast<HostSetting**>(malloc(list.size() * sizeof(HostSetting*)));
    if (!array)
        return 0;
    uint32_t built = 0;
    for (const SettingRecord& record : list) {
        HostSetting* block = BuildHostSetting(record);
        if (!block) {
            // Only the first built slots have been written; the rest of the array is uninitialised
            // and must not be followed.
            FreeBlocksAndArray(built, array);
            return 0;
        }
        array[built++] = block;
    }
    *out = array;
    return built;
}

void FreeHostSettings(uint32_t count, HostSetting** array)
{
    if (count != 0)
        FreeBlocksAndArray(count, array);
}
