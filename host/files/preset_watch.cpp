#include "host/files/preset_watch.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/ascii.h"
#include "host/files/open_record.h"
#include "host/logic/clock.h"

namespace {

// Often enough that an edit shows within a second, seldom enough to cost
// nothing: a few attribute reads five times a second.
constexpr int64_t kPollIntervalMs = 200;

WatchedState StateOf(const std::string& path)
{
    WatchedState state;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return state;
    state.exists = true;
    state.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    state.size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    state.written = data.ftLastWriteTime;
    return state;
}

bool Same(const WatchedState& a, const WatchedState& b)
{
    return a.exists == b.exists && a.folder == b.folder && a.size == b.size &&
           CompareFileTime(&a.written, &b.written) == 0;
}

bool IsPreset(const std::string& path)
{
    return path.size() >= 4 && AsciiEqualsIgnoringCase(std::string_view(path).substr(path.size() - 4), ".xml");
}

}  // namespace

std::string WatchedFileProblem(const std::string& path)
{
    const bool preset = IsPreset(path);
    const std::string outcome = preset ? "the module shows its defaults" : "the module draws that map white";
    const WatchedState state = StateOf(path);
    if (!state.exists)
        return "is missing: " + outcome;
    if (state.folder)
        return "is a folder: " + outcome;
    if (state.size == 0)
        return "is empty: " + outcome;
    if (!preset)
        return "";
    std::ifstream in(path, std::ios::binary);
    const std::string text = AsciiLowered(std::string(std::istreambuf_iterator<char>(in), {}));
    const size_t open = text.rfind("<screensaver");
    if (open == std::string::npos)
        return "holds no <screensaver> element: the module shows its defaults";
    if (text.find("</screensaver", open) == std::string::npos)
        return "ends inside its <screensaver> element (still being written?): the module shows what it read";
    return "";
}

void PresetWatch::BeginActivate() { StartRecordingOpens(); }

void PresetWatch::EndActivate()
{
    files_.clear();
    changed_.clear();
    for (const std::string& path : StopRecordingOpens()) {
        const WatchedState state = StateOf(path);
        files_.push_back({path, state, state});
        const std::string problem = WatchedFileProblem(path);
        if (!problem.empty())
            std::fprintf(stderr, "glomera-host: watch: %s %s\n", path.c_str(), problem.c_str());
    }
    nextPollMs_ = ClockMs() + kPollIntervalMs;
}

bool PresetWatch::Changed()
{
    const int64_t now = ClockMs();
    if (now < nextPollMs_)
        return false;
    nextPollMs_ = now + kPollIntervalMs;
    changed_.clear();
    bool settled = true;
    for (Watched& file : files_) {
        const WatchedState state = StateOf(file.path);
        if (!Same(state, file.polled))
            settled = false;  // still being written, perhaps: wait for the next poll
        else if (!Same(state, file.activated))
            changed_.push_back(file.path);
        file.polled = state;
    }
    return settled && !changed_.empty();
}
