// A record of every file the module opens (--watch, --trace): the preset
// and the textures it names, by the name the C runtime was given, whether
// or not they exist.
#pragma once

#include <string>
#include <vector>

void StartRecordingOpens();
void RecordOpen(const char* resolvedName);
// The names opened since StartRecordingOpens, each once, in first-open order.
std::vector<std::string> StopRecordingOpens();
