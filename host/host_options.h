// The host's command line: what to load, how big to draw, how long to run,
// and which hostile or diagnostic behaviour to switch on.
#pragma once

#include <string>

struct HostOptions {
    std::string addonDir;  // empty: <dir of the host exe>/../addon/screensaver.glomera
    std::string homeDir;   // empty: the per-user folder, %APPDATA%/vumo
    std::string vumoDir;   // empty: the directory of the host exe
    int width = 1280;
    int height = 720;
    int frames = 0;          // 0 with no minutes: until a key, a click or the window closes
    bool framesGiven = false;
    double minutes = 0.0;    // a soak by wall-clock time instead of a frame count
    int runs = 0;            // 0: one plain run; N: N full runs cycling the presets
    std::string captureDir;
    int captureEvery = 1;
    std::string preset;      // a name from the host's list, or an index into it
    bool listPresets = false;
    bool unmaskFp = false;
    bool perturbState = false;
    bool reportResources = false;
    int reportEvery = 0;     // > 0: a resources line after every Nth frame too, for soaks
    std::string traceFile;   // non-empty: every device call of the module, one line each
    bool help = false;
    bool version = false;
};

// The frame count a run uses when none was given: a few frames per run in
// the multi-run mode, otherwise "until input" as screensavers do.
constexpr int kDefaultFramesPerRun = 5;

struct OptionsResult {
    HostOptions options;
    std::string error;  // non-empty: a usage error, reported with exit status 2
};

OptionsResult ParseHostOptions(int argc, char** argv);
const char* HostUsage();
