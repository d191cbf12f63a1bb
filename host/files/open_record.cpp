/*
 * Keeps one process-wide list of opened names, filled only between start and stop.
 */
#include "host/files/open_record.h"

#include <algorithm>

namespace {

bool gRecording = false;
std::vector<std::string> gOpened;

}  // namespace

void StartRecordingOpens()
{
    gOpened.clear();
    gRecording = true;
}

void RecordOpen(const char* resolvedName)
{
    if (!gRecording || !resolvedName)
        return;
    // Names are compared exactly, so two spellings of one file make two entries.
    if (std::find(gOpened.begin(), gOpened.end(), resolvedName) == gOpened.end())
        gOpened.emplace_back(resolvedName);
}

std::vector<std::string> StopRecordingOpens()
{
    gRecording = false;
    return std::move(gOpened);
}
