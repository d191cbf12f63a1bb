// The preset catalogue: lists the presets directory and settles basePath,
// falling back to the two fixed add-on directories. addon/module_presets.h
// puts the names into the "preset" list setting and its snapshot.
#pragma once

#include <string>
#include <vector>

constexpr const char* kFallbackBasePaths[2] = {
    "special://home/addons/screensaver.glomera",
    "special://vumo/addons/screensaver.glomera",
};

// Appends the matching file names without ".xml" to names, in search order.
// A fallback replaces basePath for good, found or not. A file named just
// ".xml" names no preset and is left out, so that the host's list and the
// names agree index for index.
void EnumeratePresets(std::string& basePath, std::vector<std::string>& names);
