// --watch: the live preview. The files the module opened while it was
// activated (the selected preset and the textures it names, found or not)
// are polled while the frames run; a change that has held still for one
// poll asks for the module to be started again on the same selection.
//
//   watch.BeginActivate();   // before Activate
//   ... Activate ...
//   watch.EndActivate();     // after: what was opened, and what is wrong with it
//   if (watch.Changed()) ... // once per frame; cheap between polls
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct WatchedState {
    bool exists = false;
    bool folder = false;
    uint64_t size = 0;
    FILETIME written = {};
};

class PresetWatch {
public:
    void BeginActivate();
    // Reports each opened file that will not give the look it names once on
    // stderr: a preset that is missing, a folder, not a regular file, empty,
    // too large to check or ends inside its element; a texture with the
    // reason of the module's own texture check.
    void EndActivate();
    // True once some watched file differs from its state at EndActivate and
    // has not changed since the poll before.
    bool Changed();
    // The watched files whose change Changed() saw, for the report.
    const std::vector<std::string>& ChangedFiles() const { return changed_; }

private:
    struct Watched {
        std::string path;
        WatchedState activated;  // at EndActivate
        WatchedState polled;     // at the last poll
    };

    std::vector<Watched> files_;
    std::vector<std::string> changed_;
    int64_t nextPollMs_ = 0;
};

// What is wrong with a file the module opened, or empty when nothing is.
std::string WatchedFileProblem(const std::string& path);
