/*
 * Turns the host's options into a ready session and hands it to DriveModule, which makes the calls
 * into the module. The order matters: the DLL is loaded first, the file layer is installed into
 * it, then the window supplies the device that trace, perturbation, capture and overlay need. A
 * step that fails ends the run with kExitRuntimeError before DriveModule is reached. The parts are
 * members of HostApp, so an early return needs no cleanup of its own.
 */
#include "host/app/host_app.h"

#include <string>

#include "host/app/run_sequence.h"
#include "host/device/resource_report.h"
#include "host/files/file_layer.h"
#include "host/files/host_paths.h"
#include "host/files/preset_file_override.h"
#include "host/files/texture_folder.h"
#include "host/frames/frame_watchdog.h"
#include "host/logic/host_messages.h"
#include "host/overlay/draw_counter.h"
#include "presets/catalogue.h"

namespace {

// The window and device the options ask for. A full screen has the screen's
// size unless --size is given, and a --size larger than the screen is an
// error rather than a window that hangs over its edges.
bool RequestWindow(const HostOptions& options, WindowRequest& request, std::string& error)
{
    request.width = options.width;
    request.height = options.height;
    request.fullscreen = options.fullscreen;
    request.samples = options.msaa;
    request.presentInterval = PresentInterval(options);
    // A plain window skips the comparison with the screen, so its size is taken as given.
    if (!options.fullscreen)
        return true;
    const SIZE screen = ScreenSize();
    if (!options.sizeGiven) {
        request.width = screen.cx;
        request.height = screen.cy;
    } else if (options.width > screen.cx || options.height > screen.cy) {
        // One side too large is enough: 1920x1080 on a 1280x1024 screen fails on its width alone,
        // whereas a size equal to the screen's passes.
        error = "--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                " is larger than the screen (" + std::to_string(screen.cx) + "x" + std::to_string(screen.cy) + ")";
        return false;
    }
    return true;
}

}  // namespace

int HostApp::Run()
{
    const HostOptions& options = options_;
    const std::string addonDir = options.addonDir.empty() ? DefaultAddonDir() : AbsoluteDir(options.addonDir);
    ModuleApi& api = *module_;
    std::string error;
    if (!LoadModule(addonDir + "/glomera.dll", api, error))
        return Fail(kExitRuntimeError, error);

    SpecialRoots roots;
    roots.home = options.homeDir.empty() ? DefaultHomeDir() : AbsoluteDir(options.homeDir);
    roots.vumo = options.vumoDir.empty() ? HostExeDir() : AbsoluteDir(options.vumoDir);
    SetFileLayerRoots(roots);
    // Needs the loaded DLL, and comes after the roots are set so that the layer has its folders
    // from the first call it handles.
    InstallFileLayer(api.dll);
    Note("host: addon=" + addonDir + " home=" + roots.home + " vumo=" + roots.vumo);
    // The module itself stays silent about it and falls back.
    if (const std::string problem = PresetSearchPatternProblem(addonDir); !problem.empty())
        Note("host: warning: " + problem);
    if (!options.presetFile.empty()) {
        const std::string file = AbsoluteDir(options.presetFile);
        Note("preset-file: " + file + " as " + SetPresetFileOverride(addonDir, file));
    }
    // A folder named on the command line must exist. When none is named, the choice below may
    // still come out empty, and then no override is set.
    if (!options.texturesDir.empty() && !IsFolder(options.texturesDir))
        return Fail(kExitRuntimeError, "--textures " + options.texturesDir + " is not a folder");
    const std::string textures = ChooseTextureFolder(options.texturesDir, options.presetFile);
    if (!textures.empty()) {
        const std::string folder = AbsoluteDir(textures);
        SetTextureFolderOverride(addonDir, folder);
        Note("textures: " + folder + " first, then the add-on's");
    }

    WindowRequest request;
    if (!RequestWindow(options, request, error))
        return Fail(kExitRuntimeError, error);
    RenderWindow& window = *window_;
    if (!CreateRenderWindow(request, window, error))
        return Fail(kExitRuntimeError, error);

    // The session only points at the parts HostApp owns. It ends with Run, while they last until
    // HostApp is destroyed.
    ModuleSession session{options, {}, {}, {}, {}};
    session.module.api = &api;
    session.module.gate.unmaskFp = options.unmaskFp;
    session.module.gate.realDevice = window.device;
    // Starts as the real device; only a trace that started replaces it with its proxy.
    // frames.device stays real, so the host's own clearing, overlay and captures do not pass
    // through the proxy.
    session.module.device = window.device;
    session.module.width = window.width;
    session.module.height = window.height;
    session.module.addonPath = addonDir;
    FrameParts& frames = session.frames;
    frames.device = window.device;
    frames.capture = capture_.get();
    frames.pacer = pacer_.get();
    capture_->dir = options.captureDir;
    capture_->every = options.captureEvery;
    // Without a choice in the options, the mouse ends a full-screen run but not a windowed one;
    // Yes ends both.
    frames.mouseEnds =
        options.mouseEnds == MouseEnds::Yes || (options.mouseEnds == MouseEnds::Default && options.fullscreen);
    StartPacing(*pacer_, options, window.displayRate);

    // Collects the first failure of the optional parts. Capture and overlay are skipped once it is
    // set, so a later error cannot replace it. A perturbation without its shader is only a
    // warning.
    int status = kExitOk;
    if (!options.traceFile.empty()) {
        if (StartHostTrace(options.traceFile, window.device, api.dll, *trace_, error)) {
            session.module.device = trace_->trace->Device();
            session.module.gate.traceEntries = true;
        } else {
            status = Fail(kExitRuntimeError, error);
        }
    }
    if (options.perturbState) {
        if (!PrepareStatePerturbation(*perturbation_, window.device))
            Note("host: warning: no vertex shader for --perturb-state; the other changes still happen");
        session.module.gate.perturbation = perturbation_.get();
    }
    if (status == kExitOk && !options.captureDir.empty() && !PrepareCapture(*capture_, window.device, error))
        status = Fail(kExitRuntimeError, error);
    if (status == kExitOk && options.fpsOverlay) {
        if (PrepareOverlay(*overlay_, window.device, window.height, error)) {
            // Set only once the overlay is ready: the frame loop takes a null pointer to mean no
            // overlay and then neither counts draws nor draws text.
            frames.overlay = overlay_.get();
            if (!InstallDrawCounter(window.device))
                Note("host: warning: the overlay cannot count vertices");
        } else {
            status = Fail(kExitRuntimeError, error);
        }
    }
    if (status != kExitOk)
        return status;
    StartFrameWatchdog();
    // Taken after every host part has been set up and before the module's first call, so that the
    // resource reports can tell the host's own device references from the module's.
    frames.hostReferences = DeviceReferences(window.device);
    return DriveModule(session);
}
