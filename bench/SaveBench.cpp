// One whole save (property list, both images, writes and swap) and each of its stages on its own, with
// the shipped catalogue, at scale 2, in a temporary device root; the whole save is set beside its floor,
// the JPEG encode of the background image and the durable writes, and beside a save of a generated
// catalogue of 10,000 elements.

#include "bench/BenchEnvironment.h"
#include "bench/Comparison.h"
#include "bench/GeneratedCatalogue.h"
#include "model/ElementCatalogue.h"
#include "model/ThemePropertyList.h"
#include "platform/core/PropertyList.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"
#include "writer/ThemeImages.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

using namespace tintwright;

ThemeElementList shippedRecords()
{
    return bench::BenchEnvironment::catalogue(bench::BenchEnvironment::shippedResources() / "initialDatasource.txt");
}

PreparedTheme prepare(const ThemeElementList& records)
{
    return PreparedTheme::prepare(ThemePropertyList::fixedEntries(), records, ThemeLocations::current());
}

// elements: 0 for the shipped catalogue, else a generated catalogue of that many elements.
void WholeSave(benchmark::State& state, int elements)
{
    std::optional<bench::BenchEnvironment> environment;
    if (elements == 0)
        environment.emplace();
    else
        environment.emplace(bench::GeneratedCatalogue::text(elements));
    auto records = bench::BenchEnvironment::catalogue(environment->resourceFolder() / "initialDatasource.txt");
    for (auto _ : state) {
        SaveOutcome outcome = ThemeFolderWriter::write(prepare(records));
        if (!outcome.succeeded())
            state.SkipWithError(outcome.alertMessage().c_str());
    }
}

void PropertyListBuild(benchmark::State& state)
{
    auto records = shippedRecords();
    core::Value predefinedDict = ThemePropertyList::fixedEntries();
    for (auto _ : state) {
        auto xml = core::PropertyList::toXml(ThemePropertyList::build(predefinedDict, records));
        benchmark::DoNotOptimize(xml);
    }
}

void ListBackgroundEncode(benchmark::State& state)
{
    bench::BenchEnvironment environment;
    core::Value propertyList = ThemePropertyList::build(ThemePropertyList::fixedEntries(), shippedRecords());
    for (auto _ : state) {
        auto bytes = ThemeImages::encode(propertyList, ThemeImages::listBackgroundKey, ThemeImages::listBackgroundSize);
        benchmark::DoNotOptimize(bytes);
    }
}

void UnreadIndicatorEncode(benchmark::State& state)
{
    bench::BenchEnvironment environment;
    core::Value propertyList = ThemePropertyList::build(ThemePropertyList::fixedEntries(), shippedRecords());
    for (auto _ : state) {
        auto bytes = ThemeImages::encode(propertyList, ThemeImages::unreadIndicatorKey, ThemeImages::unreadIndicatorSize);
        benchmark::DoNotOptimize(bytes);
    }
}

// The second step alone: staging folder, flushed writes, the swap, the saved copy and the old folder's removal.
void WritesAndSwap(benchmark::State& state)
{
    bench::BenchEnvironment environment;
    PreparedTheme theme = prepare(shippedRecords());
    for (auto _ : state) {
        SaveOutcome outcome = ThemeFolderWriter::write(theme);
        if (!outcome.succeeded())
            state.SkipWithError(outcome.alertMessage().c_str());
    }
}

const bench::Comparison::Registration comparison({
    .title = "Save at scale 2, shipped catalogue: the whole save beside its stages",
    .columns = { "time" },
    .rows = {
        { "whole save (property list, both JPEG encodes, writes, swap); goal: at most 12 ms", { "WholeSave/shipped" } },
        { "whole save, 10,000 elements", { "WholeSave/elements10000" } },
        { "JPEG encode of the background image alone (1280 x 2272 px)", { "ListBackgroundEncode" } },
        { "JPEG encode of the unread indicator alone (48 x 48 px)", { "UnreadIndicatorEncode" } },
        { "property list built and turned into XML", { "PropertyListBuild" } },
        { "writes and swap of a prepared theme", { "WritesAndSwap" } },
    },
});

}

BENCHMARK_CAPTURE(WholeSave, shipped, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSave, elements10000, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(PropertyListBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListBackgroundEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(UnreadIndicatorEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(WritesAndSwap)->Unit(benchmark::kMillisecond);
