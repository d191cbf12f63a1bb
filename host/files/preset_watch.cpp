#include "host/files/preset_watch.h"

#include <cstdio>

#include "base/ascii.h"
#include "base/printable.h"
#include "base/whole_file.h"
#include "host/files/open_record.h"
#include "host/files/texture_folder.h"
#include "host/logic/clock.h"
#include "render/texture_file_check.h"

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

// The module opens every texture as basePath + "/resources/textures/" +
// name, and the file layer changes only the start of a name (or opens the
// same name in the author's --textures folder); whatever else Activate
// opens is the preset, a --preset-file of any name included.
bool IsTexture(const std::string& path)
{
    return path.find("/resources/textures/") != std::string::npos || IsInTextureFolder(path);
}

// A preset's whole text is read to check it; a file larger than this is
// no preset anyone wrote, and the host does not take memory for it.
constexpr uint64_t kMaxCheckedPresetBytes = 16u * 1024u * 1024u;

std::string PresetFileProblem(const std::string& path)
{
    const std::string outcome = "the module shows its defaults";
    const WholeFile file = ReadWholeFile(path, kMaxCheckedPresetBytes);
    if (file.status == WholeFileStatus::TooLarge)
        return WholeFileProblem(file, kMaxCheckedPresetBytes) + ", more than any preset needs: not checked";
    if (file.status != WholeFileStatus::Ok)
        return WholeFileProblem(file, kMaxCheckedPresetBytes) + ": " + outcome;
    if (file.bytes.empty())
        return "is empty: " + outcome;
    const std::string text = AsciiLowered(file.bytes);
    const size_t open = text.rfind("<screensaver");
    if (open == std::string::npos)
        return "holds no <screensaver> element: " + outcome;
    if (text.find("</screensaver", open) == std::string::npos)
        return "ends inside its <screensaver> element (still being written?): the module shows what it read";
    return "";
}

}  // namespace

std::string WatchedFileProblem(const std::string& path)
{
    if (!IsTexture(path))
        return PresetFileProblem(path);
    const TextureFileCheck check = CheckTextureFile(path);
    return check.Loads() ? "" : TextureFileProblem(check) + ": the module draws that map white";
}

void PresetWatch::BeginActivate()
{
    StartRecordingOpens();
}

void PresetWatch::EndActivate()
{
    files_.clear();
    changed_.clear();
    for (const std::string& path : StopRecordingOpens()) {
        const WatchedState state = StateOf(path);
        files_.push_back({path, state, state});
        const std::string problem = WatchedFileProblem(path);
        if (!problem.empty())
            std::fprintf(stderr, "glomera-host: watch: %s %s\n", Printable(path).c_str(), problem.c_str());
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
