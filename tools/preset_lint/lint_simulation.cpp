#include "tools/preset_lint/lint_simulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>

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

// One run of `frames` frames at the field's current resolution; a judge
// adds the view counts. Stops at the first full store when asked to.
RunCounts RunFrames(ModuleState& module, int frames, const ViewJudge* judge, bool stopWhenFull)
{
    Blobby& blobby = *module.blobby;
    RunCounts counts;
    float time = 0.0f;
    for (int frame = 0; frame < frames; ++frame) {
        blobby.Animate(time);
        blobby.Polygonise();
        const long long needed = 3LL * blobby.triangleCount;
        if (needed > counts.largestVertices) {
            counts.largestVertices = static_cast<int>(std::min<long long>(needed, 0x7FFFFFFF));
            counts.largestFrame = frame;
        }
        if (needed > kMaxMeshVertices && counts.firstFullFrame < 0) {
            counts.firstFullFrame = frame;
            if (stopWhenFull)
                break;
        }
        if (judge) {
            const ViewCoverage coverage = judge->Judge(blobby.vertices.get(), blobby.vertexCount, time);
            counts.outside += coverage == ViewCoverage::Outside;
            counts.filling += coverage == ViewCoverage::Filling;
        }
        time = AdvancedTime(time, module.scene.globalSpeed);
    }
    return counts;
}

bool FitsAt(ModuleState& module, int resolution, int frames)
{
    module.blobby->SetResolution(resolution);
    return RunFrames(module, frames, nullptr, true).firstFullFrame < 0;
}

// The largest resolution below `full` (which overflows) whose mesh fits in
// every frame. The vertex count grows about with the square of the
// resolution, so that guess is probed first, then its neighbours, then the
// remaining interval is halved.
int LargestFittingResolution(ModuleState& module, int full, int largestVertices, int frames)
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
    module.blobby->SetResolution(full);
    return fits;
}

}  // namespace

SimulationResult SimulatePreset(ModuleState& module, int frames)
{
    const auto started = std::chrono::steady_clock::now();
    Blobby& blobby = *module.blobby;
    const ViewJudge judge(module.scene);

    SimulationResult result;
    result.frames = frames;
    result.resolution = blobby.resolution;
    result.viewJudged = judge.CanJudge();
    const RunCounts counts = RunFrames(module, frames, result.viewJudged ? &judge : nullptr, false);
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
