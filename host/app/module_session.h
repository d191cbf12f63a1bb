// Drives the module through its runs in the host's order: get_addon,
// Create, the settings calls, Activate, one RenderFrame per frame inside
// the host's own scene, Stop, and Destroy at the very end.
#pragma once

#include <d3d9.h>

#include <string>

#include "host/device/render_window.h"
#include "host/files/preset_watch.h"
#include "host/frames/frame_capture.h"
#include "host/frames/frame_pacer.h"
#include "host/logic/frame_stats.h"
#include "host/logic/host_options.h"
#include "host/module/module_gate.h"
#include "host/module/module_loader.h"
#include "host/overlay/fps_overlay.h"

struct ModuleSession {
    const HostOptions* options = nullptr;
    ModuleApi* api = nullptr;
    IDirect3DDevice9* realDevice = nullptr;    // the host draws on this one
    IDirect3DDevice9* moduleDevice = nullptr;  // handed to the module (a trace proxy, or the same)
    int width = 0;
    int height = 0;
    std::string addonPath;  // no trailing separator
    ModuleGate gate;
    FrameCapture capture;
    FrameStats stats;
    FramePacer pacer;
    bool mouseEnds = false;
    MouseWatch mouse;
    FpsOverlay* overlay = nullptr;  // null: no --fps
    const char* endReason = "frames";  // why the last run ended: frames, minutes, key, click, mouse, close, ...
    unsigned long hostReferences = 0;  // device references before the module's first call
    long long nextFrame = 0;           // numbers captures across runs
    PresetWatch watch;                 // with --watch or --preset-file
    int selectedPreset = -1;           // the index handed to SetSetting; -1 none
};

// Returns the process exit status.
int DriveModule(ModuleSession& session);
