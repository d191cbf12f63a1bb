#include "host/app/run_sequence.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "host/device/resource_report.h"
#include "host/device/system_errors.h"
#include "host/frames/frame_watchdog.h"
#include "host/logic/clock.h"
#include "host/logic/host_messages.h"
#include "host/module/settings_client.h"
#include "host/overlay/draw_counter.h"

namespace {

// The host's own background, so that what the module leaves undrawn shows.
constexpr D3DCOLOR kBackground = D3DCOLOR_XRGB(16, 16, 24);

enum class RunEnd { FramesDone, UserEnded, Failed };

void Report(ModuleSession& session, const std::string& phase)
{
    if (session.options.reportResources)
        ReportResources(phase.c_str(), session.frames.device, session.frames.hostReferences);
}

int Create(ModuleCalls& module)
{
    SaverProps props = {};
    props.device = module.device;
    props.width = module.width;
    props.height = module.height;
    props.addonPath = module.addonPath.c_str();
    int32_t status = kStatusFailure;
    CallModule(module.gate, "Create", [&] { status = module.api->Create(nullptr, &props); });
    if (status != kStatusOk)
        return Fail(kExitRuntimeError, "Create returned " + std::to_string(status));
    return kExitOk;
}

int SelectPreset(ModuleCalls& module, int index)
{
    int32_t status = kStatusFailure;
    CallModule(module.gate, "SetSetting", [&] { status = module.api->SetSetting("preset", &index); });
    if (status != kStatusOk)
        return Fail(kExitRuntimeError,
                    "SetSetting(\"preset\", " + std::to_string(index) + ") returned " + std::to_string(status));
    return kExitOk;
}

int SelectNamedPreset(ModuleSession& session, const std::vector<std::string>& names)
{
    const int index = FindPresetIndex(names, session.options.preset);
    if (index < 0) {
        std::string offered;
        for (const std::string& name : names)
            offered += (offered.empty() ? "" : ", ") + name;
        return Fail(kExitRuntimeError, "no preset '" + session.options.preset +
                                           "' (the module offers: " + (offered.empty() ? "none" : offered) + ")");
    }
    Note("preset: index=" + std::to_string(index) + " name=" + names[index]);
    session.record.selectedPreset = index;
    if (session.frames.overlay)
        session.frames.overlay->preset = names[index];
    return SelectPreset(session.module, index);
}

bool WatchesFiles(const HostOptions& o)
{
    return o.watch || !o.presetFile.empty();
}

// Activate; with --watch or --preset-file, the files it opened are watched
// and reported.
void Activate(ModuleSession& session)
{
    const bool watched = WatchesFiles(session.options);
    if (watched)
        session.watch.BeginActivate();
    CallModule(session.module.gate, "Activate", [&] { session.module.api->callbacks.Activate(); });
    if (watched)
        session.watch.EndActivate();
}

// Picks the run's preset from the settings the module offered; returns an
// exit status.
using ChoosePreset = std::function<int(const std::vector<HostSettingCopy>& settings)>;

// The start of every run, in the host's order: Create, the settings
// exchange (GetSettings, FreeSettings), then `choose`, which may select a
// preset with SetSetting. Activate is the caller's next step. Returns the
// status of the step that failed, or kExitOk; `created` says whether Create
// succeeded, so that a failed choice still ends with Stop.
int StartRun(ModuleSession& session, const ChoosePreset& choose, bool& created)
{
    created = false;
    if (int status = Create(session.module))
        return status;
    created = true;
    return choose(ReadSettings(session.module.gate, *session.module.api));
}

void StopModule(ModuleCalls& module)
{
    CallModule(module.gate, "Stop", [&] { module.api->Stop(); });
}
void DestroyModule(ModuleCalls& module)
{
    CallModule(module.gate, "Destroy", [&] { module.api->Destroy(); });
}

// What a host does on a new selection, on the same one: Stop, Create, the
// settings exchange, SetSetting and Activate. A run that cannot start again
// goes on without the module's frames being drawn anew.
void RestartWatchedRun(ModuleSession& session)
{
    for (const std::string& file : session.watch.ChangedFiles())
        Note("watch: " + file + " changed; Stop, Create, Activate before frame " +
             std::to_string(session.frames.nextFrame));
    StopModule(session.module);
    bool created = false;
    StartRun(
        session,
        [&](const std::vector<HostSettingCopy>&) {
            return session.record.selectedPreset >= 0 ? SelectPreset(session.module, session.record.selectedPreset)
                                                      : kExitOk;
        },
        created);
    if (created)
        Activate(session);
}

// The preset the module will load when the host selects none: the list's
// current entry.
void NoteCurrentPreset(ModuleSession& session, const std::vector<HostSettingCopy>& settings)
{
    for (const HostSettingCopy& s : settings) {
        if (s.id != "preset" || s.type != kSettingTypeList || s.current < 0 ||
            s.current >= static_cast<int>(s.entries.size()))
            continue;
        Note("preset: index=" + std::to_string(s.current) + " name=" + s.entries[s.current]);
        if (session.frames.overlay)
            session.frames.overlay->preset = s.entries[s.current];
    }
}

bool TimeUp(const HostOptions& o, int framesThisRun, int64_t startedMs)
{
    if (o.minutes > 0.0)
        return static_cast<double>(ClockMs() - startedMs) >= o.minutes * 60000.0;
    return o.frames > 0 && framesThisRun >= o.frames;
}

// The overlay's text and its device references, which belong to the host.
void DrawHostOverlay(FrameParts& frames)
{
    const unsigned long before = DeviceReferences(frames.device);
    DrawOverlay(*frames.overlay, frames.device);
    frames.hostReferences += DeviceReferences(frames.device) - before;
}

struct SceneFigures {
    int64_t renderTicks = 0;
    uint64_t vertices = 0;  // counted for the overlay alone
};

// The host's scene around the module's frame: clear, RenderFrame, overlay.
SceneFigures DrawScene(ModuleSession& session)
{
    IDirect3DDevice9* device = session.frames.device;
    SceneFigures figures;
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, kBackground, 1.0f, 0);
    device->BeginScene();
    if (session.frames.overlay)
        StartCountingDraws();
    // Timed outside the gate: reading the clock is a system call, and none
    // may run under --unmask-fp's words (host/module/module_gate.h says why).
    const int64_t before = CounterNow();
    CallModule(session.module.gate, "RenderFrame", [&] { session.module.api->callbacks.RenderFrame(); });
    figures.renderTicks = CounterNow() - before;
    if (session.frames.overlay) {
        figures.vertices = StopCountingDraws();
        DrawHostOverlay(session.frames);
    }
    device->EndScene();
    return figures;
}

// Saves frame `number` when it is due. The time it takes is recorded apart
// and moved out of the pacing schedule; `ticks` receives it.
bool CaptureIfDue(FrameParts& frames, long long number, int64_t& ticks)
{
    ticks = 0;
    if (!CaptureWanted(*frames.capture, number))
        return true;
    const int64_t before = CounterNow();
    std::string error;
    if (!CaptureFrame(*frames.capture, frames.device, number, error)) {
        Fail(kExitRuntimeError, error);
        return false;
    }
    ticks = CounterNow() - before;
    RecordCapture(frames.stats, TicksToMs(ticks));
    DelaySchedule(*frames.pacer, ticks);
    return true;
}

// Arms the frame watchdog for one frame, whichever way the frame ends.
struct WatchedFrame {
    WatchedFrame() { FrameStarted(); }
    ~WatchedFrame() { FrameEnded(); }
};

RunEnd DrawFrames(ModuleSession& session)
{
    const HostOptions& o = session.options;
    FrameParts& frames = session.frames;
    if (frames.nextFrame == 0)
        StartMouseWatch(frames.mouse, frames.mouseEnds, o.mouseGraceMs);
    const int64_t startedMs = ClockMs();
    int64_t lastPresent = CounterNow();
    for (int frame = 0; !TimeUp(o, frame, startedMs); ++frame) {
        WatchedFrame watched;
        const UserEnd user = PumpMessages(frames.mouse);
        if (user != UserEnd::None) {
            session.record.endReason = UserEndName(user);
            return RunEnd::UserEnded;
        }
        if (o.watch && session.watch.Changed())
            RestartWatchedRun(session);
        const SceneFigures scene = DrawScene(session);
        const long long number = frames.nextFrame++;
        int64_t captureTicks = 0;
        if (!CaptureIfDue(frames, number, captureTicks)) {
            session.record.endReason = "error";
            return RunEnd::Failed;
        }
        const bool paced = PacingSettled(*frames.pacer);
        WaitForSlot(*frames.pacer);
        const HRESULT presented = frames.device->Present(nullptr, nullptr, nullptr, nullptr);
        const int64_t now = CounterNow();
        NotePresent(*frames.pacer, now);
        const double renderMs = TicksToMs(scene.renderTicks);
        RecordFrame(frames.stats, frame, paced, TicksToMs(now - lastPresent - captureTicks), renderMs);
        if (frames.overlay)
            NoteOverlayFrame(*frames.overlay, now, renderMs, scene.vertices);
        lastPresent = now;
        if (FAILED(presented)) {
            // The device is gone (a lost full-screen device, a display that
            // went away): the run ends here, with its figures.
            Fail(kExitRuntimeError, "Present failed: " + DeviceErrorText(presented));
            session.record.endReason = "device";
            return RunEnd::Failed;
        }
        if (o.reportEvery > 0 && (number + 1) % o.reportEvery == 0)
            Report(session, "frame-" + std::to_string(number + 1));
    }
    session.record.endReason = o.minutes > 0.0 ? "minutes" : "frames";
    return RunEnd::FramesDone;
}

void StopAndDestroy(ModuleCalls& module)
{
    StopModule(module);
    DestroyModule(module);
}

bool OnlyListing(const HostOptions& o)
{
    return o.listPresets && !o.framesGiven && o.minutes == 0.0;
}

int SingleRun(ModuleSession& session)
{
    const HostOptions& o = session.options;
    bool created = false;
    const int status = StartRun(
        session,
        [&](const std::vector<HostSettingCopy>& settings) {
            if (o.listPresets)
                PrintSettings(settings);
            if (!o.preset.empty())
                return SelectNamedPreset(session, PresetNames(settings));
            if (!OnlyListing(o))
                NoteCurrentPreset(session, settings);
            return kExitOk;
        },
        created);
    if (status != kExitOk || OnlyListing(o)) {
        if (created)
            StopAndDestroy(session.module);
        return status;
    }
    Activate(session);
    const RunEnd end = DrawFrames(session);
    StopAndDestroy(session.module);
    return end == RunEnd::Failed ? kExitRuntimeError : kExitOk;
}

// Several complete runs in one process, each with the next preset, the way
// a long-lived host starts the screensaver again and again.
int CycleRuns(ModuleSession& session)
{
    for (int run = 0; run < session.options.runs; ++run) {
        bool created = false;
        const int status = StartRun(
            session,
            [&](const std::vector<HostSettingCopy>& settings) {
                const std::vector<std::string> names = PresetNames(settings);
                if (names.empty()) {
                    Note("run: index=" + std::to_string(run) + " preset=(none)");
                    return kExitOk;
                }
                const int index = run % static_cast<int>(names.size());
                Note("run: index=" + std::to_string(run) + " preset=" + names[index]);
                if (session.frames.overlay)
                    session.frames.overlay->preset = names[index];
                return SelectPreset(session.module, index);
            },
            created);
        if (status != kExitOk) {
            if (created)
                StopAndDestroy(session.module);
            return status;
        }
        Activate(session);
        const RunEnd end = DrawFrames(session);
        StopModule(session.module);
        Report(session, "run-" + std::to_string(run));
        if (end != RunEnd::FramesDone) {
            DestroyModule(session.module);
            return end == RunEnd::Failed ? kExitRuntimeError : kExitOk;
        }
    }
    DestroyModule(session.module);
    return kExitOk;
}

}  // namespace

int DriveModule(ModuleSession& session)
{
    Report(session, "start");
    ModuleApi& api = *session.module.api;
    SaverCallbacks& callbacks = api.callbacks;
    CallModule(session.module.gate, "get_addon", [&] { api.get_addon(&callbacks); });
    if (!callbacks.Activate || !callbacks.RenderFrame)
        return Fail(kExitRuntimeError, "get_addon left the Activate or RenderFrame slot empty");

    const int status = session.options.runs > 0 ? CycleRuns(session) : SingleRun(session);
    FrameStats& stats = session.frames.stats;
    if (stats.frames > 0) {
        stats.pacing = PacingLabel(*session.frames.pacer);
        PrintFrameStats(stats);
        Note(std::string("end: reason=") + session.record.endReason);
    }
    Report(session, "end");
    return status;
}
