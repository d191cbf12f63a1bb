// The preset catalogue: lists the presets directory, settles basePath
// (falling back to the two fixed add-on directories) and refills the
// "preset" list setting and its snapshot in settingsList.
#pragma once

struct ModuleState;

constexpr const char* kFallbackBasePaths[2] = {
    "special://home/addons/screensaver.glomera",
    "special://vumo/addons/screensaver.glomera",
};

// Entries are the matching file names without ".xml", in search order, and
// current is 0 afterwards. A fallback replaces basePath for good, found or
// not. Left out, so that every entry opens the file it names: a match whose
// own name does not end in ".xml" (any case; the search also matches short
// 8.3 names), and a name that IsSafeResourceName refuses as a preset name
// (".xml" and "   .xml" among them, since an empty name names no preset).
// The host's list and presetSetting's entries agree index for index. An
// array the host still holds keeps its count, so its FreeSettings frees it.
void EnumeratePresets(ModuleState& module);
