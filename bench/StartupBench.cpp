// Start-up in the process, headless: the application launches (the catalogue and the saved copy read,
// the editor's views built) and its window is laid out, then drawn once at scale 2. The first iteration
// pays for fonts and images once; the figures are those of a start-up after the first.

#include "bench/BenchEnvironment.h"
#include "bench/Comparison.h"
#include "bench/GeneratedCatalogue.h"
#include "app/AppDelegate.h"
#include "platform/graphics/Bitmap.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/Screen.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

enum class Until { Layout, FirstFrame };

// elements: 0 for the shipped catalogue, else a generated catalogue of that many elements.
void Startup(benchmark::State& state, int elements, Until until)
{
    std::optional<bench::BenchEnvironment> environment;
    if (elements == 0)
        environment.emplace();
    else
        environment.emplace(bench::GeneratedCatalogue::text(elements));
    ui::Rect screen = ui::Screen::mainScreen().bounds();
    double scale = ui::Screen::mainScreen().scale();
    ui::Bitmap picture(static_cast<int>(screen.width() * scale), static_cast<int>(screen.height() * scale));

    for (auto _ : state) {
        auto host = std::make_unique<ui::HeadlessHost>(
            std::make_shared<tintwright::AppDelegate>(bench::BenchEnvironment::defaultCatalogue()));
        host->launch();
        if (until == Until::FirstFrame)
            host->application().render(picture, scale);

        state.PauseTiming();
        host->application().terminate();
        host.reset();
        state.ResumeTiming();
    }
}

const bench::Comparison::Registration comparison({
    .title = "Start-up in the process, headless (launch to the window laid out, and to its first frame drawn)",
    .columns = { "laid out", "first frame drawn" },
    .rows = {
        { "shipped catalogue", { "Startup/shipped_layout", "Startup/shipped_firstFrame" } },
        { "1,000 elements", { "Startup/elements1000_layout", "Startup/elements1000_firstFrame" } },
        { "10,000 elements (ten times the elements: open should take about ten times as long)",
            { "Startup/elements10000_layout", "Startup/elements10000_firstFrame" } },
    },
});

}

BENCHMARK_CAPTURE(Startup, shipped_layout, 0, Until::Layout)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Startup, shipped_firstFrame, 0, Until::FirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Startup, elements1000_layout, 1000, Until::Layout)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Startup, elements1000_firstFrame, 1000, Until::FirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Startup, elements10000_layout, 10000, Until::Layout)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Startup, elements10000_firstFrame, 10000, Until::FirstFrame)->Unit(benchmark::kMillisecond);
