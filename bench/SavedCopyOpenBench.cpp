// Opening the editor over a large saved copy, in the process, headless: the application launches (the
// saved copy read and restored into the shipped catalogue's records, the editor's views built) and its
// window is laid out. The saved copy holds the catalogue's own keys and a crowd of others; ten times the
// keys should take about ten times as long.

#include "bench/BenchEnvironment.h"
#include "bench/Comparison.h"
#include "app/AppDelegate.h"
#include "model/ThemeLocations.h"
#include "platform/hosts/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// An XML saved copy of `keys` keys, each a colour text, the catalogue's keys among them; its path.
std::filesystem::path writeSavedCopy(const tintwright::ThemeElementList& records, int keys)
{
    auto path = tintwright::ThemeLocations::current().savedCopy();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& record : records)
        out << "\t<key>" << record->key << "</key>\n\t<string>#336699FF</string>\n";
    for (int i = static_cast<int>(records.size()); i < keys; ++i)
        out << "<key>k" << i << "</key><string>#" << (100000 + i % 900000) << "FF</string>\n";
    out << "</dict>\n</plist>\n";
    return path;
}

void SavedCopyOpen(benchmark::State& state, int keys)
{
    bench::BenchEnvironment environment;
    auto savedCopy = writeSavedCopy(bench::BenchEnvironment::defaultCatalogue(), keys);

    for (auto _ : state) {
        auto host = std::make_unique<ui::HeadlessHost>(
            std::make_shared<tintwright::AppDelegate>(bench::BenchEnvironment::defaultCatalogue()));
        host->launch();

        state.PauseTiming();
        host->application().terminate();
        host.reset();
        state.ResumeTiming();
    }
    // A copy the editor could not read would have been moved aside, and the figures would be of no copy.
    if (!std::filesystem::exists(savedCopy))
        state.SkipWithError("the saved copy was refused as unreadable");
}

const bench::Comparison::Registration comparison({
    .title = "Opening over a large saved copy, in the process (launch to laid out)",
    .columns = { "laid out" },
    .rows = {
        { "32,000 keys", { "SavedCopyOpen/keys32000" } },
        { "320,000 keys (ten times the keys: open should take about ten times as long)", { "SavedCopyOpen/keys320000" } },
    },
});

}

BENCHMARK_CAPTURE(SavedCopyOpen, keys32000, 32000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SavedCopyOpen, keys320000, 320000)->Unit(benchmark::kMillisecond);
