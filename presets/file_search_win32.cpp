/*
 * Forwards to the C runtime's search, copying only the name out of its record.
 */
#include "presets/file_search.h"

#include <io.h>

intptr_t StartFileSearch(const char* pattern, FileSearchMatch& match)
{
    _finddata64i32_t data;
    const intptr_t handle = _findfirst64i32(pattern, &data);
    // _findfirst64i32 reports failure as -1, which equals kNoFileSearch; match then keeps its old
    // name.
    if (handle != kNoFileSearch)
        match.name = data.name;
    return handle;
}

int NextFileSearchMatch(intptr_t handle, FileSearchMatch& match)
{
    _finddata64i32_t data;
    const int status = _findnext64i32(handle, &data);
    if (status == 0)
        match.name = data.name;
    return status;
}

void EndFileSearch(intptr_t handle)
{
    _findclose(handle);
}
