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
// A fallback replaces basePath for good, found or not. Left out, so that
// every name opens the file it names: a match whose own name does not end in
// ".xml" (any case; the search also matches short 8.3 names), and a name
// that IsSafeResourceName refuses as a preset name (".xml" and "   .xml"
// among them, since an empty name names no preset). The host's list and the
// names agree index for index.
void SettleBasePathAndListPresets(std::string& basePath, std::vector<std::string>& names);
