// preset-lint's structure check on the shapes that made it quadratic: end
// tags that close nothing above a deep stack of open elements. The time per
// end tag must stay flat as their number grows (the check looks each name up
// instead of searching the stack); bytes per second is the file's size over
// the time.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/support/literal_xml_document.h"
#include "tools/preset_lint/lint_report.h"
#include "tools/preset_lint/lint_structure.h"

namespace {

// `count` open elements, then `count` end tags of a name none of them has.
std::string UnmatchedEndTags(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<a>";
    for (int i = 0; i < count; ++i)
        text += "</b>";
    return text;
}

void BM_LintUnmatchedEndTags(benchmark::State& state)
{
    const std::string text = UnmatchedEndTags(static_cast<int>(state.range(0)));
    LiteralXmlDocument document;
    document.LoadFromString(text.c_str());
    const LineTable lines(document);
    for (auto _ : state) {
        LintReport report;
        benchmark::DoNotOptimize(CheckDocumentShape(document, lines, report));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_LintUnmatchedEndTags)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
