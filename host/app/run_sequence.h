// Drives the module through its runs in the host's order: get_addon,
// Create, the settings calls, Activate, one RenderFrame per frame inside
// the host's own scene, Stop, and Destroy at the very end.
#pragma once

#include <d3d9.h>

#include <string>

#include "host/device/input.h"
#include "host/files/preset_watch.h"
#include "host/frames/frame_capture.h"
#include "host/frames/frame_pacer.h"
#include "host/logic/frame_stats.h"
#include "host/logic/host_options.h"
#include "host/module/module_gate.h"
#include "host/module/module_loader.h"
#include "host/overlay/fps_overlay.h"

// The module as the runs call it: its entry points, the gate every call
// passes through, and what Create hands it.
struct ModuleCalls {
    ModuleApi* api = nullptr;
    ModuleGate gate;
    IDirect3DDevice9* device = nullptr;  // handed to the module (a trace proxy, or the real device)
    int width = 0;
    int height = 0;
    std::string addonPath;  // no trailing separator
};

// The host's side of every frame: the device it draws on, and the parts
// that pace, capture, measure and show the frames.
struct FrameParts {
    IDirect3DDevice9* device = nullptr;  // the real device
    FrameCapture* capture = nullptr;
    FramePacer* pacer = nullptr;
    FpsOverlay* overlay = nullptr;  // null: no --fps
    FrameStats stats;
    bool mouseEnds = false;
    MouseWatch mouse;
    long long nextFrame = 0;           // numbers captures across runs
    unsigned long hostReferences = 0;  // device references before the module's first call
};

// What the runs have come to so far.
struct RunRecord {
    const char* endReason = "frames";  // why the last run ended: frames, minutes, key, click, mouse, close, ...
    int selectedPreset = -1;           // the index handed to SetSetting; -1 none
};

struct ModuleSession {
    const HostOptions& options;
    ModuleCalls module;
    FrameParts frames;
    PresetWatch watch;  // with --watch or --preset-file
    RunRecord record;
};

// Every run in the host's order: get_addon, then one run, --runs runs or a
// --watch run restarted on every change, each started the same way; the
// frame figures at the end. Returns the process exit status.
int DriveModule(ModuleSession& session);
