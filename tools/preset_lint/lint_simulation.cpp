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
    int cut = 0;
    int firstCutFrame = -1;
    int largestCutPoints = 0;
};

int FirstOf(int a, int b)
{
    return a < 0 ? b : b < 0 ? a : std::min(a, b);
}

// The grid points on the field's six walls that lie inside the surface,
// where marching cubes find no crossing and the surface is left open. Each
// point of an edge or corner is counted once per wall it lies on.
int WallPointsInside(Blobby& field)
{
    const int n = field.resolution;
    if (n <= 0)
        return 0;
    int inside = 0;
    for (int a = 0; a <= n; ++a) {
        const float u = static_cast<float>(a) * field.cellSize;
        for (int b = 0; b <= n; ++b) {
            const float v = static_cast<float>(b) * field.cellSize;
            for (const float wall : {0.0f, 1.0f}) {
                inside += field.FieldValue(wall, u, v) > field.threshold;
                inside += field.FieldValue(u, wall, v) > field.threshold;
                inside += field.FieldValue(u, v, wall) > field.threshold;
            }
        }
    }
    return inside;
}

int WallPointCount(int resolution)
{
    return resolution > 0 ? 6 * (resolution + 1) * (resolution + 1) : 0;
}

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
        total.firstFullFrame = FirstOf(total.firstFullFrame, part.firstFullFrame);
        total.outside += part.outside;
        total.filling += part.filling;
        total.cut += part.cut;
        total.firstCutFrame = FirstOf(total.firstCutFrame, part.firstCutFrame);
        total.largestCutPoints = std::max(total.largestCutPoints, part.largestCutPoints);
    }
    return total;
}

// What a run of frames looks at.
enum class RunKind {
    Whole,      // the meshes, the walls, and with a judge the view
    UntilFull,  // only whether some mesh outgrows the store
    UntilCut,   // only whether the surface reaches a wall; no meshes
};

// One run of `frames` frames of the module's field at `resolution` and
// `moveScale`; a judge adds the view counts. The runs that look for one
// thing end at the first frame that shows it. A blob's position is a function of
// the time value alone, so frames are independent: each of a few threads
// takes every n-th frame on a field object of its own.
RunCounts RunFrames(const ModuleState& module, int resolution, float moveScale, int frames, const ViewJudge* judge,
                    RunKind kind)
{
    std::vector<double> times(static_cast<size_t>(frames));
    double time = 0.0;
    for (double& t : times) {
        t = time;
        time = AdvancedTime(time, module.scene.globalSpeed);
    }

    const int threads = ThreadCount(frames);
    std::vector<RunCounts> parts(static_cast<size_t>(threads));
    std::atomic<bool> found{false};
    const auto work = [&](int thread) {
        Blobby field;
        CopyField(*module.blobby, resolution, field);
        field.moveScale = moveScale;
        RunCounts& counts = parts[static_cast<size_t>(thread)];
        for (int frame = thread; frame < frames && !(kind != RunKind::Whole && found); frame += threads) {
            const double t = times[static_cast<size_t>(frame)];
            field.Animate(t);
            if (kind != RunKind::UntilFull) {
                const int cut = WallPointsInside(field);
                if (cut > 0) {
                    ++counts.cut;
                    counts.firstCutFrame = FirstOf(counts.firstCutFrame, frame);
                    counts.largestCutPoints = std::max(counts.largestCutPoints, cut);
                    found = found || kind == RunKind::UntilCut;
                }
                if (kind == RunKind::UntilCut)
                    continue;
            }
            field.Polygonise();
            const long long needed = 3LL * field.triangleCount;
            if (needed > counts.largestVertices) {
                counts.largestVertices = static_cast<int>(std::min<long long>(needed, 0x7FFFFFFF));
                counts.largestFrame = frame;
            }
            if (needed > kMaxMeshVertices && counts.firstFullFrame < 0) {
                counts.firstFullFrame = frame;
                found = found || kind == RunKind::UntilFull;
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
    return RunFrames(module, resolution, module.blobby->moveScale, frames, nullptr, RunKind::UntilFull).firstFullFrame <
           0;
}

bool StaysInsideAt(const ModuleState& module, float moveScale, int frames)
{
    return RunFrames(module, module.blobby->resolution, moveScale, frames, nullptr, RunKind::UntilCut).firstCutFrame <
           0;
}

// The largest "movescale", in hundredths below `cut` (which reaches a
// wall), at which no frame of the run does; -1 when even 0 does.
float LargestInsideMoveScale(const ModuleState& module, float cut, int frames)
{
    if (!StaysInsideAt(module, 0.0f, frames))
        return -1.0f;
    // The swing is symmetric in the sign of the value, and past 0.5 every
    // moving blob leaves the cube.
    const float swing = std::isfinite(cut) ? std::min(std::fabs(cut), 1.0f) : 1.0f;
    int inside = 0;                                                          // hundredths
    int outside = std::max(1, static_cast<int>(std::ceil(swing * 100.0f)));  // at or past the cut value
    while (outside - inside > 1) {
        const int probe = inside + (outside - inside) / 2;
        (StaysInsideAt(module, static_cast<float>(probe) / 100.0f, frames) ? inside : outside) = probe;
    }
    return static_cast<float>(inside) / 100.0f;
}

// The largest turn of the scene from one frame's time to the next's.
double LargestTurnDegrees(const ModuleState& module, int frames)
{
    double largest = 0.0;
    float time = 0.0f;
    for (int frame = 0; frame + 1 < frames; ++frame) {
        const float next = AdvancedTime(time, module.scene.globalSpeed);
        largest = std::max(largest, TurnDegrees(module.scene.worldRotation, time, next));
        time = next;
    }
    return largest;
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
    const RunCounts counts = RunFrames(module, blobby.resolution, blobby.moveScale, frames,
                                       result.viewJudged ? &judge : nullptr, RunKind::Whole);
    const auto ran = std::chrono::steady_clock::now();
    result.seconds = std::chrono::duration<double>(ran - started).count();
    result.largestVertices = counts.largestVertices;
    result.largestFrame = counts.largestFrame;
    result.firstFullFrame = counts.firstFullFrame;
    result.framesOutside = counts.outside;
    result.framesFilling = counts.filling;
    result.framesCut = counts.cut;
    result.firstCutFrame = counts.firstCutFrame;
    result.largestCutShare = counts.largestCutPoints > 0
                                 ? static_cast<double>(counts.largestCutPoints) / WallPointCount(blobby.resolution)
                                 : 0.0;
    result.largestTurnDegrees = LargestTurnDegrees(module, frames);
    if (counts.firstFullFrame >= 0)
        result.suggestedSmoothness =
            LargestFittingResolution(module, blobby.resolution, counts.largestVertices, frames);
    if (counts.firstCutFrame >= 0)
        result.suggestedMoveScale = LargestInsideMoveScale(module, blobby.moveScale, frames);
    result.searchSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - ran).count();
    return result;
}
