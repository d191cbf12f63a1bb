// The directory search that the preset catalogue runs on, with the contract
// of the C runtime's _findfirst64i32 / _findnext64i32 / _findclose: on
// Windows it is exactly those calls (so that the host's file layer sees them
// and can resolve "special://" names); natively a stand-in over opendir.
//
// A pattern is a directory, a '/', then '*' and a suffix, e.g.
// "base/resources/presets//*.xml"; the suffix is matched ignoring case, as
// on Windows. The native stand-in delivers matches sorted by name with ASCII
// letters compared as upper case (the order NTFS lists a directory in),
// finds nothing for a missing directory or a "special://" name, and counts
// directories whose names match, as Windows does.
#pragma once

#include <cstdint>
#include <string>

constexpr intptr_t kNoFileSearch = -1;

struct FileSearchMatch {
    std::string name;  // the bare name, without directory
};

// Returns a handle and the first match, or kNoFileSearch when nothing
// matches or the directory cannot be searched.
intptr_t StartFileSearch(const char* pattern, FileSearchMatch& match);

// Returns 0 and the next match, or non-zero when there are no more.
int NextFileSearchMatch(intptr_t handle, FileSearchMatch& match);

void EndFileSearch(intptr_t handle);
