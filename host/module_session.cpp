/*
 * Runs the module through its whole life on the device and options held in one ModuleSession.
 * DriveModule fetches the callbacks first, then takes one of two paths: a single run, or a cycle
 * of runs that steps through the presets. Both create the module, exchange settings, activate it
 * and enter the same frame loop, which pumps messages, draws, captures, paces and presents until a
 * limit, the user or an error ends it. Frame numbers, statistics, pacing and the host's reference
 * count live in the session, so they carry over from run to run.
 */
#include "host/module_session.h"

#include <windows.h>

#include <string>
#include <vector>

#include "host/draw_counter.h"
#include "host/frame_watchdog.h"
#include "host/host_messages.h"
#include "host/resource_report.h"
#include "host/settings_client.h"

namespace {

// The host's own background, so that what the module leaves undrawn shows.
constexpr D3DCOLOR kBackground = D3DCOLOR_XRGB(16, 16, 24);

// Only Failed becomes an error exit status. UserEnded exits with success, but it also stops
// CycleRuns from starting the next run.
enum class RunEnd { FramesDone, UserEnded, Failed };

void Report(ModuleSession& session, const std::string& phase)
{
    if (session.options->reportResources)
        ReportResources(phase.c_str(), session.realDevice, session.hostReferences);
}

// Each run and each watched restart begins here. SaverProps lives on this stack frame, and its
// addonPath points into the session's own string, so that string must not change during the call.
int Create(ModuleSession& session)
{
    SaverProps props = {};
    props.device = session.moduleDevice;
    props.width = session.width;
    props.height = session.height;
    props.addonPath = session.addonPath.c_str();
    // Starts as a failure, so only a status the module itself returned can count as success.
    int32_t status = kStatusFailure;
    CallModule(session.gate, "Create", [&] { status = session.api->Create(nullptr, &props); });
    if (status != kStatusOk)
        return Fail(kExitRuntimeError, "Create returned " + std::to_string(status));
    return kExitOk;
}

// The callers place this after Create and before Activate. The module receives the address of the
// parameter, which is valid only until this function returns.
int SelectPreset(ModuleSession& session, int index)
{
    int32_t status = kStatusFailure;
    CallModule(session.gate, "SetSetting", [&] { status = session.api->SetSetting("preset", &index); });
    if (status != kStatusOk)
        return Fail(kExitRuntimeError, "SetSetting(\"preset\", " + std::to_string(index) + ") returned " +
                                           std::to_string(status));
    return kExitOk;
}

int SelectNamedPreset(ModuleSession& session, const std::vector<std::string>& names)
{
    const int index = FindPresetIndex(names, session.options->preset);
    // A miss lists what was on offer: names A and B give "A, B", and an empty list gives "none".
    if (index < 0) {
        std::string offered;
        for (const std::string& name : names)
            offered += (offered.empty() ? "" : ", ") + name;
        return Fail(kExitRuntimeError, "no preset '" + session.options->preset + "' (the module offers: " +
                                           (offered.empty() ? "none" : offered) + ")");
    }
    Note("preset: index=" + std::to_string(index) + " name=" + names[index]);
    // Kept for RestartWatchedRun, which hands the same index to the module again after its new
    // Create.
    session.selectedPreset = index;
    if (session.overlay)
        session.overlay->preset = names[index];
    return SelectPreset(session, index);
}

bool WatchesFiles(const HostOptions& o) { return o.watch || !o.presetFile.empty(); }

// Activate; with --watch or --preset-file, the files it opened are watched
// and reported.
void Activate(ModuleSession& session)
{
    const bool watched = WatchesFiles(*session.options);
    // The flag is taken once, so BeginActivate and EndActivate stay paired around the call.
    if (watched)
        session.watch.BeginActivate();
    CallModule(session.gate, "Activate", [&] { session.api->callbacks.Activate(); });
    if (watched)
        session.watch.EndActivate();
}

// What a host does on a new selection, on the same one: Stop, Create, the
// settings exchange, SetSetting and Activate. A run that cannot start again
// goes on without the module's frames being drawn anew.
void RestartWatchedRun(ModuleSession& session)
{
    // The changed files are reported before Activate below begins a new round of watching.
    for (const std::string& file : session.watch.ChangedFiles())
        Note("watch: " + file + " changed; Stop, Create, Activate before frame " + std::to_string(session.nextFrame));
    CallModule(session.gate, "Stop", [&] { session.api->Stop(); });
    if (Create(session) != kExitOk)
        return;
    ReadSettings(session.gate, *session.api);
    // A negative index means that the host selected nothing, so the module keeps its own choice.
    if (session.selectedPreset >= 0)
        SelectPreset(session, session.selectedPreset);
    Activate(session);
}

// The preset the module will load when the host selects none: the list's
// current entry.
void NoteCurrentPreset(ModuleSession& session, const std::vector<HostSettingCopy>& settings)
{
    for (const HostSettingCopy& s : settings) {
        // The index comes from the module, so it is checked before use: with 3 entries, a current
        // of 3 or -1 is skipped.
        if (s.id != "preset" || s.type != kSettingTypeList || s.current < 0 ||
            s.current >= static_cast<int>(s.entries.size()))
            continue;
        Note("preset: index=" + std::to_string(s.current) + " name=" + s.entries[s.current]);
        if (session.overlay)
            session.overlay->preset = s.entries[s.current];
    }
}

// A time limit takes precedence over a frame limit: 0.5 minutes ends the run after 30000 ms,
// whatever the frame count. With neither set this stays false, and only the user or an error ends
// the run.
bool TimeUp(const ModuleSession& session, int framesThisRun, ULONGLONG startedMs)
{
    const HostOptions& o = *session.options;
    if (o.minutes > 0.0)
        return static_cast<double>(GetTickCount64() - startedMs) >= o.minutes * 60000.0;
    return o.frames > 0 && framesThisRun >= o.frames;
}

// The overlay's text and its device references, which belong to the host.
void DrawHostOverlay(ModuleSession& session)
{
    // The growth of the reference count is charged to the host: 12 before and 15 after adds 3. The
    // arithmetic is unsigned, so a count that falls wraps and still yields the right sum.
    const unsigned long before = DeviceReferences(session.realDevice);
    DrawOverlay(*session.overlay, session.realDevice);
    session.hostReferences += DeviceReferences(session.realDevice) - before;
}

struct SceneFigures {
    int64_t renderTicks = 0;
    uint64_t vertices = 0;  // counted for the overlay alone
};

// The host's scene around the module's frame: clear, RenderFrame, overlay.
SceneFigures DrawScene(ModuleSession& session)
{
    IDirect3DDevice9* device = session.realDevice;
    SceneFigures figures;
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, kBackground, 1.0f, 0);
    device->BeginScene();
    // Counting brackets RenderFrame alone. It stops before the overlay is drawn, so the overlay's
    // own text never enters the vertex figure.
    if (session.overlay)
        StartCountingDraws();
    // Timed outside the gate: QueryPerformanceCounter is a system call, and
    // none may run under --unmask-fp's words (host/module_gate.h says why).
    const int64_t before = CounterNow();
    CallModule(session.gate, "RenderFrame", [&] { session.api->callbacks.RenderFrame(); });
    figures.renderTicks = CounterNow() - before;
    if (session.overlay) {
        figures.vertices = StopCountingDraws();
        DrawHostOverlay(session);
    }
    device->EndScene();
    return figures;
}

// Saves frame `number` when it is due. The time it takes is recorded apart
// and moved out of the pacing schedule; `ticks` receives it.
bool CaptureIfDue(ModuleSession& session, long long number, int64_t& ticks)
{
    ticks = 0;
    // A frame that is not due counts as success and leaves `ticks` at zero, so the caller can
    // subtract it without a check.
    if (!CaptureWanted(session.capture, number))
        return true;
    const int64_t before = CounterNow();
    std::string error;
    // This runs before Present, because the device is created with D3DSWAPEFFECT_DISCARD and the
    // back buffer's contents are undefined after a swap.
    if (!CaptureFrame(session.capture, session.realDevice, number, error)) {
        Fail(kExitRuntimeError, error);
        return false;
    }
    ticks = CounterNow() - before;
    RecordCapture(session.stats, TicksToMs(ticks));
    DelaySchedule(session.pacer, ticks);
    return true;
}

// Arms the frame watchdog for one frame, whichever way the frame ends.
struct WatchedFrame {
    // DrawFrames leaves its loop body by return in several places, and the destructor covers each
    // of them.
    WatchedFrame() { FrameStarted(); }
    ~WatchedFrame() { FrameEnded(); }
};

// Draws one run. `frame` counts from zero in each run and is tested against the limits, while
// session.nextFrame continues across runs and numbers captures and reports.
RunEnd DrawFrames(ModuleSession& session)
{
    // Only a run that starts at frame zero begins the mouse watch; later runs of a cycle carry on
    // with it.
    if (session.nextFrame == 0)
        StartMouseWatch(session.mouse, session.mouseEnds, session.options->mouseGraceMs);
    const ULONGLONG startedMs = GetTickCount64();
    int64_t lastPresent = CounterNow();
    for (int frame = 0; !TimeUp(session, frame, startedMs); ++frame) {
        WatchedFrame watched;
        const UserEnd user = PumpMessages(session.mouse);
        if (user != UserEnd::None) {
            session.endReason = UserEndName(user);
            return RunEnd::UserEnded;
        }
        // The restart happens between frames, outside BeginScene and EndScene. Its duration falls
        // into this frame's present-to-present interval.
        if (session.options->watch && session.watch.Changed())
            RestartWatchedRun(session);
        const SceneFigures scene = DrawScene(session);
        const long long number = session.nextFrame++;
        int64_t captureTicks = 0;
        if (!CaptureIfDue(session, number, captureTicks)) {
            session.endReason = "error";
            return RunEnd::Failed;
        }
        WaitForSlot(session.pacer);
        const HRESULT presented = session.realDevice->Present(nullptr, nullptr, nullptr, nullptr);
        const int64_t now = CounterNow();
        NotePresent(session.pacer, now);
        const double renderMs = TicksToMs(scene.renderTicks);
        // The interval runs from present to present, less the capture: presents at 100 and 120 ms
        // with a 4 ms capture record 16 ms. The first frame is measured from the start of the
        // loop.
        RecordFrame(session.stats, frame, TicksToMs(now - lastPresent - captureTicks), renderMs);
        if (session.overlay)
            NoteOverlayFrame(*session.overlay, now, renderMs, scene.vertices);
        lastPresent = now;
        if (FAILED(presented)) {
            // The device is gone (a lost full-screen device, a display that
            // went away): the run ends here, with its figures.
            Fail(kExitRuntimeError, "Present failed: " + DeviceErrorText(presented));
            session.endReason = "device";
            return RunEnd::Failed;
        }
        const int every = session.options->reportEvery;
        // The number is zero-based, so with reportEvery at 100 the first report follows frame 99
        // and is labelled "frame-100".
        if (every > 0 && (number + 1) % every == 0)
            Report(session, "frame-" + std::to_string(number + 1));
    }
    session.endReason = session.options->minutes > 0.0 ? "minutes" : "frames";
    return RunEnd::FramesDone;
}

// Stop must come before Destroy. SingleRun uses this on each way out once Create has succeeded.
void StopAndDestroy(ModuleSession& session)
{
    CallModule(session.gate, "Stop", [&] { session.api->Stop(); });
    CallModule(session.gate, "Destroy", [&] { session.api->Destroy(); });
}

// Listing alone draws nothing, but an explicit frame count or a time limit alongside it still asks
// for a run.
bool OnlyListing(const HostOptions& o) { return o.listPresets && !o.framesGiven && o.minutes == 0.0; }

int SingleRun(ModuleSession& session)
{
    const HostOptions& o = *session.options;
    // Any nonzero status counts as failure here, so this form relies on kExitOk being zero.
    if (int status = Create(session))
        return status;
    const std::vector<HostSettingCopy> settings = ReadSettings(session.gate, *session.api);
    if (o.listPresets)
        PrintSettings(settings);
    if (!o.preset.empty()) {
        if (int status = SelectNamedPreset(session, PresetNames(settings))) {
            StopAndDestroy(session);
            return status;
        }
    }
    if (OnlyListing(o)) {
        StopAndDestroy(session);
        return kExitOk;
    }
    // A named preset was already announced by SelectNamedPreset, so this avoids a second "preset:"
    // line.
    if (o.preset.empty())
        NoteCurrentPreset(session, settings);
    Activate(session);
    const RunEnd end = DrawFrames(session);
    StopAndDestroy(session);
    return end == RunEnd::Failed ? kExitRuntimeError : kExitOk;
}

// Several complete runs in one process, each with the next preset, the way
// a long-lived host starts the screensaver again and again.
int CycleRuns(ModuleSession& session)
{
    const HostOptions& o = *session.options;
    for (int run = 0; run < o.runs; ++run) {
        if (int status = Create(session))
            return status;
        const std::vector<std::string> names = PresetNames(ReadSettings(session.gate, *session.api));
        if (!names.empty()) {
            // The presets wrap round: 5 runs over 3 names select 0, 1, 2, 0, 1. The list is read
            // anew in each run, so the remainder always fits the current one.
            const int index = run % static_cast<int>(names.size());
            Note("run: index=" + std::to_string(run) + " preset=" + names[index]);
            if (session.overlay)
                session.overlay->preset = names[index];
            if (int status = SelectPreset(session, index)) {
                StopAndDestroy(session);
                return status;
            }
        } else {
            Note("run: index=" + std::to_string(run) + " preset=(none)");
        }
        CallModule(session.gate, "Activate", [&] { session.api->callbacks.Activate(); });
        const RunEnd end = DrawFrames(session);
        // Each run ends with Stop alone. Destroy waits until the cycle ends, so the next Create
        // meets a stopped module that has not been destroyed.
        CallModule(session.gate, "Stop", [&] { session.api->Stop(); });
        // Reported after Stop, so the figures show what the module still holds between runs.
        Report(session, "run-" + std::to_string(run));
        if (end != RunEnd::FramesDone) {
            CallModule(session.gate, "Destroy", [&] { session.api->Destroy(); });
            return end == RunEnd::Failed ? kExitRuntimeError : kExitOk;
        }
    }
    CallModule(session.gate, "Destroy", [&] { session.api->Destroy(); });
    return kExitOk;
}

}  // namespace

// get_addon has to come first, because it fills the callback table inside session.api that the
// later calls read. Activate and RenderFrame are the two slots this code calls, so both are
// checked before any run begins.
int DriveModule(ModuleSession& session)
{
    Report(session, "start");
    ModuleApi& api = *session.api;
    SaverCallbacks& callbacks = api.callbacks;
    CallModule(session.gate, "get_addon", [&] { api.get_addon(&callbacks); });
    if (!callbacks.Activate || !callbacks.RenderFrame)
        return Fail(kExitRuntimeError, "get_addon left the Activate or RenderFrame slot empty");

    const int status = session.options->runs > 0 ? CycleRuns(session) : SingleRun(session);
    // A listing or an early failure draws no frames, and then prints neither statistics nor an end
    // reason.
    if (session.stats.frames > 0) {
        session.stats.pacing = PacingLabel(session.pacer);
        PrintFrameStats(session.stats);
        Note(std::string("end: reason=") + session.endReason);
    }
    Report(session, "end");
    return status;
}
