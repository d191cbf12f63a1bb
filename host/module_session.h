// Drives the module through its runs in the host's order: get_addon,
// Create, the settings calls, Activate, one RenderFrame per frame inside
// the host's own scene, Stop, and Destroy at the very end.
#pragma once

#include <d3d9.h>

#include <string>

#include "host/fps_overlay.h"
#include "host/frame_capture.h"
#include "host/frame_pacer.h"
#include "host/frame_stats.h"
#include "host/host_options.h"
#include "host/module_gate.h"
#include "host/module_loader.h"
#include "host/render_window.h"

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
};

// Returns the process exit status.
int DriveModule(ModuleSession& session);
