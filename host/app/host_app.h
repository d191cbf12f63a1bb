// The stand-in host as one object: it makes its parts in the order a run
// needs them (the module, the window and device, the hostile state, the
// capture, the overlay, the pacing, the trace) and, as C++ does with
// members, releases them in the reverse order, each before what it uses:
// the trace before the device it wraps, the device before the module that
// drew on it is unloaded.
#pragma once

#include "host/app/owned.h"
#include "host/device/device_window.h"
#include "host/frames/frame_capture.h"
#include "host/frames/frame_pacer.h"
#include "host/hostile/state_perturbation.h"
#include "host/logic/host_options.h"
#include "host/module/module_loader.h"
#include "host/overlay/fps_overlay.h"
#include "host/trace/host_trace.h"

class HostApp {
public:
    explicit HostApp(const HostOptions& options) : options_(options) {}
    HostApp(const HostApp&) = delete;
    HostApp& operator=(const HostApp&) = delete;

    // Loads the module, sets up the parts the options ask for and drives
    // the runs. Returns the process exit status.
    int Run();

private:
    const HostOptions& options_;
    Owned<ModuleApi, UnloadModule> module_;
    Owned<RenderWindow, DestroyRenderWindow> window_;
    Owned<StatePerturbation, ReleaseStatePerturbation> perturbation_;
    Owned<FrameCapture, ReleaseCapture> capture_;
    Owned<FpsOverlay, ReleaseOverlay> overlay_;
    Owned<FramePacer, EndPacing> pacer_;
    Owned<HostTrace, EndHostTrace> trace_;
};
