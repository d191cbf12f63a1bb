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

// The pattern the catalogue searches the presets folder of basePath with:
// basePath + "/resources/presets//*.xml".
std::string PresetSearchPattern(const std::string& basePath);

// The longest search pattern the C runtime's search takes (MAX_PATH); a
// longer one finds nothing, so presets under a base path that long are
// never listed and the catalogue falls back to the other folders.
constexpr size_t kMaxPresetSearchPatternLength = 260;

inline bool PresetSearchPatternFits(const std::string& basePath)
{
    return PresetSearchPattern(basePath).size() <= kMaxPresetSearchPatternLength;
}

// For the host and the tools, which tell an author why an add-on shows no
// preset of its own: what is wrong with basePath as an add-on path; empty
// when its pattern fits.
std::string PresetSearchPatternProblem(const std::string& basePath);

// Appends the matching file names without ".xml" to names, in search order.
// A fallback replaces basePath for good, found or not. Left out, so that
// every name opens the file it names: a match whose own name does not end in
// ".xml" (any case; the search also matches short 8.3 names), and a name
// that IsSafeResourceName refuses as a preset name (".xml" and "   .xml"
// among them, since an empty name names no preset). The host's list and the
// names agree index for index.
void SettleBasePathAndListPresets(std::string& basePath, std::vector<std::string>& names);
