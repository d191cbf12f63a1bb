// Polygonise on the built-in default blobs, per resolution and time: the
// literal pass (PolygoniseLiteral, a virtual FieldValue per sample) and
// Blobby's fast pass, side by side in one run.
#include <benchmark/benchmark.h>

#include <memory>

#include "iso/blobby.h"
#include "tests/support/default_blobs.h"

namespace {

// The module's default blobs, as a run starts, at the benchmark's
// resolution and time (in hundredths).
std::unique_ptr<Blobby> DefaultBlobbyAt(const benchmark::State& state)
{
    std::unique_ptr<Blobby> blobby = MakeDefaultBlobby();
    blobby->SetResolution(static_cast<int>(state.range(0)));
    blobby->Animate(static_cast<float>(state.range(1)) / 100.0f);
    return blobby;
}

void ReportMesh(benchmark::State& state, const Blobby& b)
{
    state.counters["vertices"] = b.vertexCount;
    state.counters["triangles"] = b.triangleCount;
}

void BM_PolygoniseLiteral(benchmark::State& state)
{
    const std::unique_ptr<Blobby> blobby = DefaultBlobbyAt(state);
    Blobby& b = *blobby;
    for (auto _ : state) {
        b.PolygoniseLiteral();
        benchmark::DoNotOptimize(b.vertexCount);
    }
    ReportMesh(state, b);
}

void BM_PolygoniseFast(benchmark::State& state)
{
    const std::unique_ptr<Blobby> blobby = DefaultBlobbyAt(state);
    Blobby& b = *blobby;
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
