#include "tools/preset_lint/lint_simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <iterator>
#include <thread>
#include <vector>

#include "addon/module_state.h"
#include "render/frame_time.h"
#include "tools/preset_lint/lint_view.h"

namespace {

struct RunCounts {
    int largestVertices = 0;
    int largestFrame = 0;
    int firstFullFrame = -1;
    int outside = 0;
    int filling = 0;
};

// The blob parameters of `from`, at `resolution`, on a field object of the
// thread's own.
void CopyField(const Blobby& from, int resolution, Blobby& to)
{
    std::copy(std::begin(from.blobs), std::end(from.blobs), std::begin(to.blobs));
    to.blobCount = from.blobCount;
    to.moveScale = from.moveScale;
    to.threshold = from.threshold;
    to.SetResolution(resolution);
}

// Shorter runs are not worth a thread's field object and start-up.
constexpr int kFramesPerThread = 64;
constexpr unsigned kMaxThreads = 8;

int ThreadCount(int frames)
{
    const unsigned cores = std::max(1u, std::min(kMaxThreads, std::thread::hardware_concurrency()));
    return static_cast<int>(std::max(1u, std::min(cores, static_cast<unsigned>(frames / kFramesPerThread))));
}

// The counts of several threads' frames as one run's.
RunCounts Merge(const std::vector<RunCounts>& parts)
{
    RunCounts total;
    for (const RunCounts& part : parts) {
        if (part.largestVertices > total.largestVertices ||
            (part.largestVertices == total.largestVertices && part.largestFrame < total.largestFrame)) {
            total.largestVertices = part.largestVertices;
            total.largestFrame = part.largestFrame;
        }
        if (part.firstFullFrame >= 0 && (total.firstFullFrame < 0 || part.firstFullFrame < total.firstFullFrame))
            total.firstFullFrame = part.firstFullFrame;
        total.outside += part.outside;
        total.filling += part.filling;
    }
    return total;
}

// One run of `frames` frames of the module's field at `resolution`; a judge
// adds the view counts. With stopWhenFull the run ends at a full store,
// and only whether there was one counts. A blob's position is a function of
// the time value alone, so frames are independent: each of a few threads
// takes every n-th frame on a field object of its own.
RunCounts RunFrames(const ModuleState& module, int resolution, int frames, const ViewJudge* judge,
                    bool stopWhenFull)
{
    std::vector<double> times(static_cast<size_t>(frames));
    double time = 0.0;
    for (double& t : times) {
        t = time;
        time = AdvancedTime(time, module.scene.globalSpeed);
    }

    const int threads = ThreadCount(frames);
    std::vector<RunCounts> parts(static_cast<size_t>(threads));
    std::atomic<bool> full{false};
    const auto work = [&](int thread) {
        Blobby field;
        CopyField(*module.blobby, resolution, field);
        RunCounts& counts = parts[static_cast<size_t>(thread)];
        for (int frame = thread; frame < frames && !(stopWhenFull && full); frame += threads) {
            const double t = times[static_cast<size_t>(frame)];
            field.Animate(t);
            field.Polygonise();
            const long long needed = 3LL * field.triangleCount;
            if (needed > counts.largestVertices) {
                counts.largestVertices = static_cast<int>(std::min<long long>(needed, 0x7FFFFFFF));
                counts.largestFrame = frame;
            }
            if (needed > kMaxMeshVertices && counts.firstFullFrame < 0) {
                counts.firstFullFrame = frame;
                full = true;
            }
            if (judge) {
                const ViewCoverage coverage = judge->Judge(field.vertices.get(), field.vertexCount, t);
                counts.outside += coverage == ViewCoverage::Outside;
                counts.filling += coverage == ViewCoverage::Filling;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (int thread = 1; thread < threads; ++thread)
        helpers.emplace_back(work, thread);
    work(0);
    for (std::thread& helper : helpers)
        helper.join();
    return Merge(parts);
}

bool FitsAt(const ModuleState& module, int resolution, int frames)
{
    return RunFrames(module, resolution, frames, nullptr, true).firstFullFrame < 0;
}

// The largest resolution below `full` (which overflows) whose mesh fits in
// every frame. The vertex count grows about with the square of the
// resolution, so that guess is probed first, then its neighbours, then the
// remaining interval is halved.
int LargestFittingResolution(const ModuleState& module, int full, int largestVertices, int frames)
{
    const double scale = std::sqrt(static_cast<double>(kMaxMeshVertices) / largestVertices);
    int probe = static_cast<int>(full * scale);
    int fits = 0;  // resolution 0 draws nothing, which always fits
    int overflows = full;
    for (int step = 0; overflows - fits > 1; ++step) {
        probe = std::clamp(probe, fits + 1, overflows - 1);
        const bool ok = FitsAt(module, probe, frames);
        (ok ? fits : overflows) = probe;
        probe = step < 2 ? probe + (ok ? 1 : -1) : fits + (overflows - fits) / 2;
    }
    return fits;
}

}  // namespace

SimulationResult SimulatePreset(const ModuleState& module, int frames)
{
    const auto started = std::chrono::steady_clock::now();
    const Blobby& blobby = *module.blobby;
    const ViewJudge judge(module.scene);

    SimulationResult result;
    result.frames = frames;
    result.resolution = blobby.resolution;
    result.viewJudged = judge.CanJudge();
    const RunCounts counts = RunFrames(module, blobby.resolution, frames, result.viewJudged ? &judge : nullptr, false);
    const auto ran = std::chrono::steady_clock::now();
    result.seconds = std::chrono::duration<double>(ran - started).count();
    result.largestVertices = counts.largestVertices;
    result.largestFrame = counts.largestFrame;
    result.firstFullFrame = counts.firstFullFrame;
    result.framesOutside = counts.outside;
    result.framesFilling = counts.filling;
    if (counts.firstFullFrame >= 0)
        result.suggestedSmoothness =
            LargestFittingResolution(module, blobby.resolution, counts.largestVertices, frames);
    result.searchSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - ran).count();
    return result;
}
