// The host's command line: what to load, how big to draw, how long to run,
// and which hostile or diagnostic behaviour to switch on.
#pragma once

#include <string>

// How frames are paced: at the display's refresh (the host paces them
// itself at that rate when the display does not throttle presents, as
// under Xvfb), at a rate of the user's, or not at all, for benchmarks.
enum class Pacing { Display, Limit, Uncapped };

// Whether moving the mouse ends the run; by default it does in full screen.
enum class MouseEnds { Default, Yes, No };

struct HostOptions {
    std::string addonDir;  // empty: <dir of the host exe>/../addon/screensaver.glomera
    std::string homeDir;   // empty: the per-user folder, %APPDATA%/vumo
    std::string vumoDir;   // empty: the directory of the host exe
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;
    bool fullscreen = false;   // a borderless window over the whole screen
    bool windowGiven = false;  // --window, which excludes --fullscreen
    MouseEnds mouseEnds = MouseEnds::Default;
    int mouseGraceMs = 1000;  // from the first frame, moving the mouse does not end the run
    Pacing pacing = Pacing::Display;
    int fpsLimit = 0;         // frames per second with Pacing::Limit
    bool fpsOverlay = false;  // --fps: the host's figures drawn over the frame
    int msaa = 0;             // samples per pixel; 0: no multisampling
    int frames = 0;           // 0 with no minutes: until a key, a click or the window closes
    bool framesGiven = false;
    double minutes = 0.0;  // a soak by wall-clock time instead of a frame count
    int runs = 0;          // 0: one plain run; N: N full runs cycling the presets
    std::string captureDir;
    int captureEvery = 1;
    std::string preset;  // a name from the host's list, or an index into it
    bool listPresets = false;
    bool unmaskFp = false;
    bool perturbState = false;
    bool reportResources = false;
    int reportEvery = 0;      // > 0: a resources line after every Nth frame too, for soaks
    std::string traceFile;    // non-empty: every device call of the module, one line each
    std::string presetFile;   // non-empty: the add-on's only preset is this file (host/files/preset_file_override.h)
    std::string texturesDir;  // non-empty: textures from here first (host/files/texture_folder.h)
    bool watch = false;       // start the module again when its preset or textures change (host/files/preset_watch.h)
    bool help = false;
    bool version = false;
};

// The frame count a run uses when none was given: a few frames per run in
// the multi-run mode, otherwise "until input" as screensavers do.
constexpr int kDefaultFramesPerRun = 5;

struct OptionsResult {
    HostOptions options;
    std::string error;  // non-empty: a usage error, one line, reported with exit status 2
};

// Options may be given as "--name value" or "--name=value". A value that
// starts with "--" counts as missing, unless it is given after "="; an
// empty value ("--preset=") is missing too.
OptionsResult ParseHostOptions(int argc, char** argv);

// The name the module lists a preset file under: its file name without
// ".xml" (in any case).
std::string PresetEntryName(const std::string& path);
const char* HostUsage();
