// glomera-host: the stand-in for the media-center host. Loads the module,
// gives it a window and a Direct3D 9 device, plays the host's file layer
// and drives a screensaver run; see docs/host.md.
#include <cstdio>
#include <string>

#include "host/file_layer.h"
#include "host/frame_capture.h"
#include "host/host_messages.h"
#include "host/host_options.h"
#include "host/host_paths.h"
#include "host/host_trace.h"
#include "host/module_loader.h"
#include "host/module_session.h"
#include "host/render_window.h"
#include "host/resource_report.h"
#include "host/state_perturbation.h"
#include "tools/program_version.h"

namespace {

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
    SetFileLayerRoots(roots);
    InstallFileLayer(api.dll);
    Note("host: addon=" + addonDir + " home=" + roots.home + " vumo=" + roots.vumo);

    RenderWindow window;
    if (!CreateRenderWindow(options.width, options.height, window, error)) {
        UnloadModule(api);
        return Fail(kExitRuntimeError, error);
    }

    ModuleSession session;
    session.options = &options;
    session.api = &api;
    session.realDevice = window.device;
    session.moduleDevice = window.device;
    session.width = window.width;
    session.height = window.height;
    session.addonPath = addonDir;
    session.gate.unmaskFp = options.unmaskFp;
    session.gate.realDevice = window.device;
    session.capture.dir = options.captureDir;
    session.capture.every = options.captureEvery;

    StatePerturbation perturbation;
    HostTrace trace;
    int status = kExitOk;
    if (!options.traceFile.empty()) {
        if (StartHostTrace(options.traceFile, window.device, api.dll, trace, error)) {
            session.moduleDevice = trace.trace->Device();
            session.gate.traceEntries = true;
        } else {
            status = Fail(kExitRuntimeError, error);
        }
    }
    if (options.perturbState) {
        if (!PrepareStatePerturbation(perturbation, window.device))
            Note("host: warning: no vertex shader for --perturb-state; the other changes still happen");
        session.gate.perturbation = &perturbation;
    }
    if (status == kExitOk && !options.captureDir.empty() && !PrepareCapture(session.capture, window.device, error))
        status = Fail(kExitRuntimeError, error);

    if (status == kExitOk) {
        session.hostReferences = DeviceReferences(window.device);
        status = DriveModule(session);
    }

    EndHostTrace(trace);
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
    const OptionsResult parsed = ParseHostOptions(argc, argv);
    if (!parsed.error.empty()) {
        Fail(kExitUsageError, parsed.error);
        std::fputs(HostUsage(), stderr);
        return kExitUsageError;
    }
    if (parsed.options.help) {
        std::fputs(HostUsage(), stdout);
        return kExitOk;
    }
    if (parsed.options.version)
        return PrintVersion("glomera-host");
    return RunHost(parsed.options);
}
