// A preset file from anywhere (--preset-file): the file layer shows the
// add-on's presets folder to the module as holding that one file, under its
// own name, so that the module lists, selects and opens it exactly as
// usual. Textures still come from the add-on's textures folder.
#pragma once

#include <string>

// From now on the search `addonPath`/resources/presets//*.xml finds only
// the preset file at realPath, and opening the add-on's file of that name
// opens realPath. Returns the name the module lists it under.
std::string SetPresetFileOverride(const std::string& addonPath, const std::string& realPath);

// The one match of a search for `pattern` when it is the overridden presets
// search; false for every other pattern.
bool OverriddenPresetSearch(const char* pattern, std::string& matchName);

// The file that opening `name` opens instead; null for every other name.
const char* OverriddenPresetOpen(const char* name);
