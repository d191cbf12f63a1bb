// Polygonise on the built-in default blobs, per resolution and time: the
// literal pass (IsoSurface::Polygonise, a virtual FieldValue per sample) and
// Blobby's fast pass, side by side in one run.
#include <benchmark/benchmark.h>

#include "addon/module_state.h"
#include "iso/blobby.h"
#include "presets/preset_loader.h"

namespace {

// The module's defaults, as a run starts, at the benchmark's resolution and
// time (in hundredths).
struct DefaultScene {
    explicit DefaultScene(const benchmark::State& state)
    {
        module.blobby = std::make_unique<Blobby>();
        module.blobby->blobCount = 5;
        ApplyDefaults(module);
        module.blobby->SetResolution(static_cast<int>(state.range(0)));
        module.blobby->Animate(static_cast<float>(state.range(1)) / 100.0f);
    }

    ModuleState module;
};

void ReportMesh(benchmark::State& state, const Blobby& b)
{
    state.counters["vertices"] = b.vertexCount;
    state.counters["triangles"] = b.triangleCount;
}

void BM_PolygoniseLiteral(benchmark::State& state)
{
    DefaultScene scene(state);
    Blobby& b = *scene.module.blobby;
    for (auto _ : state) {
        b.IsoSurface::Polygonise();
        benchmark::DoNotOptimize(b.vertexCount);
    }
    ReportMesh(state, b);
}

void BM_PolygoniseFast(benchmark::State& state)
{
    DefaultScene scene(state);
    Blobby& b = *scene.module.blobby;
    for (auto _ : state) {
        b.Polygonise();
        benchmark::DoNotOptimize(b.vertexCount);
    }
    ReportMesh(state, b);
}

void Resolutions(benchmark::internal::Benchmark* bench)
{
    bench->ArgsProduct({{24, 32, 48, 64, 96, 128}, {0, 150, 700}})
        ->ArgNames({"res", "time_x100"})
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PolygoniseLiteral)->Apply(Resolutions);
BENCHMARK(BM_PolygoniseFast)->Apply(Resolutions);
