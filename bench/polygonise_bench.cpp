// Polygonise on the built-in default blobs, per resolution and time.
#include <benchmark/benchmark.h>

#include "iso/blobby.h"

namespace {

void SetDefaultBlobs(Blobby& b)
{
    b.blobCount = 5;
    b.moveScale = 0.3f;
    b.threshold = 24.0f;
    b.blobs[0] = {{0.5f, 0.5f, 0.5f}, 0.25f, {2.0f, 4.0f, 0.0f}};
    b.blobs[1] = {{0.6f, 0.5f, 0.5f}, 0.51f, {-4.0f, 2.0f, 0.0f}};
    b.blobs[2] = {{0.3f, 0.5f, 0.3f}, 0.1f, {-2.0f, 0.0f, 3.0f}};
    b.blobs[3] = {{0.5f, 0.5f, 0.5f}, 0.25f, {0.0f, 2.0f, 1.0f}};
    b.blobs[4] = {{0.5f, 0.5f, 0.5f}, 0.15f, {0.5f, 0.0f, 1.0f}};
}

// Arguments: resolution, time in hundredths.
void BM_Polygonise(benchmark::State& state)
{
    Blobby b;
    SetDefaultBlobs(b);
    b.SetResolution(static_cast<int>(state.range(0)));
    b.Animate(static_cast<float>(state.range(1)) / 100.0f);
    for (auto _ : state) {
        b.Polygonise();
        benchmark::DoNotOptimize(b.vertexCount);
    }
    state.counters["vertices"] = b.vertexCount;
}

}  // namespace

BENCHMARK(BM_Polygonise)
    ->ArgsProduct({{24, 32, 48, 64}, {0, 150, 700}})
    ->ArgNames({"res", "time_x100"})
    ->Unit(benchmark::kMillisecond);
