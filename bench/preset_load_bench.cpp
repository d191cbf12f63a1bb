// The preset loader on the large hostile presets: the tag index and the walk
// over a document already in memory, per preset; bytes per second is the
// file's size over the time.
#include <benchmark/benchmark.h>

#include <string>

#include "addon/module_presets.h"
#include "addon/module_state.h"
#include "presets/preset_loader.h"
#include "tests/hostile/large_presets.h"
#include "tests/support/literal_xml_document.h"

namespace {

void ApplyLargePreset(benchmark::State& state, const std::string& text)
{
    LiteralXmlDocument document;
    document.LoadFromString(text.c_str());
    ModuleState module;
    module.blobby = std::make_unique<Blobby>();
    const PresetTarget target = PresetTargetOf(module);
    ApplyDefaults(target);
    for (auto _ : state)
        benchmark::DoNotOptimize(ApplyPresetDocument(target, document));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_TenMegabytes(benchmark::State& state)
{
    ApplyLargePreset(state, TenMegabytePreset());
}
void BM_DeeplyNested(benchmark::State& state)
{
    ApplyLargePreset(state, DeeplyNestedPreset());
}
void BM_SharedText(benchmark::State& state)
{
    ApplyLargePreset(state, SharedTextPreset());
}
void BM_AlternatingTexts(benchmark::State& state)
{
    ApplyLargePreset(state, AlternatingTextsPreset());
}
void BM_LevelLadder(benchmark::State& state)
{
    ApplyLargePreset(state, LevelLadderPreset());
}

}  // namespace

BENCHMARK(BM_TenMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeeplyNested)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SharedText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlternatingTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLadder)->Unit(benchmark::kMillisecond);
