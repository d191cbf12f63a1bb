// Two things the file layer does for preset authors, beside mapping names:
//
// - A preset file from anywhere (--preset-file): the add-on's presets
//   folder is shown to the module as holding that one file, under its own
//   name, so that the module lists, selects and opens it exactly as usual.
//   Textures still come from the add-on's textures folder.
// - A record of every file the module opens (--watch): the preset and the
//   textures it names, by the name the C runtime was given, whether or not
//   they exist.
#pragma once

#include <string>
#include <vector>

// From now on the search `addonPath`/resources/presets//*.xml finds only
// the preset file at realPath, and opening the add-on's file of that name
// opens realPath. Returns the name the module lists it under.
std::string SetPresetFileOverride(const std::string& addonPath, const std::string& realPath);

// The one match of a search for `pattern` when it is the overridden presets
// search; false for every other pattern.
bool OverriddenPresetSearch(const char* pattern, std::string& matchName);

// The file that opening `name` opens instead; null for every other name.
const char* OverriddenPresetOpen(const char* name);

void StartRecordingOpens();
void RecordOpen(const char* resolvedName);
// The names opened since StartRecordingOpens, each once, in first-open order.
std::vector<std::string> StopRecordingOpens();
