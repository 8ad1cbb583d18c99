// One whole save (property list, both images, writes and swap) and each of its stages on its own, with
// the shipped catalogue, at scale 2, in a temporary device root; the whole save is set beside the JPEG
// encode of the background image alone, the stage that costs most.

#include "bench/BenchEnvironment.h"
#include "bench/Comparison.h"
#include "model/ElementCatalogue.h"
#include "model/ThemePropertyList.h"
#include "platform/core/PropertyList.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"
#include "writer/ThemeImages.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tintwright;

ThemeElementList shippedRecords()
{
    return ElementCatalogue::readFile(bench::BenchEnvironment::shippedResources() / "initialDatasource.txt");
}

PreparedTheme prepare(const ThemeElementList& records)
{
    return PreparedTheme::prepare(ThemePropertyList::fixedEntries(), records, ThemeLocations::current());
}

void WholeSave(benchmark::State& state)
{
    bench::BenchEnvironment environment;
    auto records = shippedRecords();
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
        { "whole save (property list, both JPEG encodes, writes, swap)", { "WholeSave" } },
        { "JPEG encode of the background image alone (1280 x 2272 px)", { "ListBackgroundEncode" } },
        { "JPEG encode of the unread indicator alone (48 x 48 px)", { "UnreadIndicatorEncode" } },
        { "property list built and turned into XML", { "PropertyListBuild" } },
        { "writes and swap of a prepared theme", { "WritesAndSwap" } },
    },
});

}

BENCHMARK(WholeSave)->Unit(benchmark::kMillisecond);
BENCHMARK(PropertyListBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListBackgroundEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(UnreadIndicatorEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(WritesAndSwap)->Unit(benchmark::kMillisecond);
