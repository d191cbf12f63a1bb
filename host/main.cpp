// glomera-host: the stand-in for the media-center host. Loads the module,
// gives it a window and a Direct3D 9 device, plays the host's file layer
// and drives a screensaver run; see docs/host.md.
#include <cstdio>
#include <string>

#include "host/crash_report.h"
#include "host/draw_counter.h"
#include "host/file_layer.h"
#include "host/file_layer_overrides.h"
#include "host/fps_overlay.h"
#include "host/frame_capture.h"
#include "host/frame_pacer.h"
#include "host/frame_watchdog.h"
#include "host/host_messages.h"
#include "host/host_options.h"
#include "host/host_paths.h"
#include "host/host_trace.h"
#include "host/module_loader.h"
#include "host/module_session.h"
#include "host/render_window.h"
#include "host/resource_report.h"
#include "host/state_perturbation.h"
#include "presets/catalogue.h"
#include "tools/program_version.h"

namespace {

// The window and device the options ask for. A full screen has the screen's
// size unless --size is given, and a --size larger than the screen is an
// error rather than a window that hangs over its edges.
bool RequestWindow(const HostOptions& options, WindowRequest& request, std::string& error)
{
    // The size starts as the one in the options, which is 1280x720 when the user named none; only
    // a full screen replaces or checks it below.
    request.width = options.width;
    request.height = options.height;
    request.fullscreen = options.fullscreen;
    request.samples = options.msaa;
    request.presentInterval = PresentInterval(options);
    // A plain window is not held against the screen's size, so it may be larger than the screen.
    if (!options.fullscreen)
        return true;
    const SIZE screen = ScreenSize();
    // The options' width and height hold defaults even without --size, so only sizeGiven can tell
    // a chosen 1280x720 from an untouched one.
    if (!options.sizeGiven) {
        request.width = screen.cx;
        // A size equal to the screen's passes. On a 1920x1080 screen, 1920x1200 is refused for its
        // height, although its width fits.
        request.height = screen.cy;
    } else if (options.width > screen.cx || options.height > screen.cy) {
        error = "--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                " is larger than the screen (" + std::to_string(screen.cx) + "x" + std::to_string(screen.cy) + ")";
        return false;
    }
    return true;
}

// Sets up in order of dependence: module, file layer, window and device, then the helpers that
// draw on or watch the device. Until the window exists a failure undoes its few steps and returns;
// afterwards it sets `status` and falls through to the shared clean-up at the end.
int RunHost(const HostOptions& options)
{
    const std::string addonDir = options.addonDir.empty() ? DefaultAddonDir() : AbsoluteDir(options.addonDir);
    ModuleApi api;
    std::string error;
    if (!LoadModule(addonDir + "/glomera.dll", api, error))
        return Fail(kExitRuntimeError, error);

    SpecialRoots roots;
    roots.home = options.homeDir.empty() ? DefaultHomeDir() : AbsoluteDir(options.homeDir);
    roots.vumo = options.vumoDir.empty() ? HostExeDir() : AbsoluteDir(options.vumoDir);
    // The roots are set before the module's calls are redirected, so the layer knows them by the
    // first call it receives.
    SetFileLayerRoots(roots);
    InstallFileLayer(api.dll);
    Note("host: addon=" + addonDir + " home=" + roots.home + " vumo=" + roots.vumo);
    // The module itself stays silent about it and falls back.
    if (const std::string problem = PresetSearchPatternProblem(addonDir); !problem.empty())
        Note("host: warning: " + problem);
    if (!options.presetFile.empty()) {
        const std::string file = AbsoluteDir(options.presetFile);
        Note("preset-file: " + file + " as " + SetPresetFileOverride(addonDir, file));
    }

    WindowRequest request;
    if (!RequestWindow(options, request, error)) {
        UnloadModule(api);
        return Fail(kExitRuntimeError, error);
    }
    RenderWindow window;
    if (!CreateRenderWindow(request, window, error)) {
        UnloadModule(api);
        return Fail(kExitRuntimeError, error);
    }

    ModuleSession session;
    // The session keeps pointers to objects on this stack frame. That holds because DriveModule
    // does its work before this function returns.
    session.options = &options;
    session.api = &api;
    session.realDevice = window.device;
    // Both devices start out the same. A trace replaces only moduleDevice, so what the host does
    // through realDevice, such as disturbing the state, goes past the trace.
    session.moduleDevice = window.device;
    session.width = window.width;
    session.height = window.height;
    session.addonPath = addonDir;
    session.gate.unmaskFp = options.unmaskFp;
    session.gate.realDevice = window.device;
    session.capture.dir = options.captureDir;
    session.capture.every = options.captureEvery;
    // An explicit yes or no wins. With neither, the mouse ends a full-screen run but not a
    // windowed one.
    session.mouseEnds =
        options.mouseEnds == MouseEnds::Yes || (options.mouseEnds == MouseEnds::Default && options.fullscreen);
    StartPacing(session.pacer, options, window.displayRate);

    FpsOverlay overlay;
    StatePerturbation perturbation;
    HostTrace trace;
    int status = kExitOk;
    if (!options.traceFile.empty()) {
        if (StartHostTrace(options.traceFile, window.device, api.dll, trace, error)) {
            session.moduleDevice = trace.trace->Device();
            // Set only once the trace has started, because CallModule names its entry points to
            // the trace whenever this is true.
            session.gate.traceEntries = true;
        } else {
            status = Fail(kExitRuntimeError, error);
        }
    }
    if (options.perturbState) {
        if (!PrepareStatePerturbation(perturbation, window.device))
            Note("host: warning: no vertex shader for --perturb-state; the other changes still happen");
        // Attached even when the preparation failed, since the remaining changes work without the
        // vertex shader.
        session.gate.perturbation = &perturbation;
    }
    if (status == kExitOk && !options.captureDir.empty() && !PrepareCapture(session.capture, window.device, error))
        status = Fail(kExitRuntimeError, error);
    if (status == kExitOk && options.fpsOverlay) {
        if (PrepareOverlay(overlay, window.device, window.height, error)) {
            // The session learns of the overlay only after it is prepared. A missing draw counter
            // costs a warning, not the run.
            session.overlay = &overlay;
            if (!InstallDrawCounter(window.device))
                Note("host: warning: the overlay cannot count vertices");
        } else {
            status = Fail(kExitRuntimeError, error);
        }
    }

    if (status == kExitOk) {
        StartFrameWatchdog();
        // Read after the helpers are set up, so that references they hold on the device belong to
        // the starting figure and are not put down to the module.
        session.hostReferences = DeviceReferences(window.device);
        status = DriveModule(session);
    }

    // Reached after success and failure alike, so each release must accept an object that was
    // never prepared. The helpers go before the window whose device they used, and the module's
    // DLL goes last.
    EndHostTrace(trace);
    EndPacing(session.pacer);
    ReleaseOverlay(overlay);
    ReleaseCapture(session.capture);
    ReleaseStatePerturbation(perturbation);
    DestroyRenderWindow(window);
    UnloadModule(api);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    // Unbuffered, so that a module that crashes the process still leaves
    // every line printed before it.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // Comes before the options are parsed, so that a crash anywhere later is reported.
    InstallCrashReport();
    const OptionsResult parsed = ParseHostOptions(argc, argv);
    // A usage error wins over --help, and --help over --version.
    if (!parsed.error.empty())
        return Fail(kExitUsageError, parsed.error + " (see glomera-host --help)");
    if (parsed.options.help) {
        std::fputs(HostUsage(), stdout);
        return kExitOk;
    }
    if (parsed.options.version)
        return PrintVersion("glomera-host");
    return RunHost(parsed.options);
}
