// The editor's frame time (lay out and draw the whole window at scale 2: backdrop, table, translucent
// bars), at rest and while scrolling, with the shipped catalogue and with a generated one of 10,000
// elements, beside the 16.7 ms of a 60 Hz frame.

#include "bench/BenchEnvironment.h"
#include "bench/Comparison.h"
#include "bench/GeneratedCatalogue.h"
#include "bench/WindowFrames.h"
#include "app/AppDelegate.h"
#include "model/ThemeModel.h"
#include "editor/CustomViewController.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/NavigationController.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using tintwright::CustomViewController;

enum class Motion { AtRest, Scrolling };

CustomViewController& editorOf(tintwright::AppDelegate& delegate)
{
    auto& navigation = dynamic_cast<ui::NavigationController&>(*delegate.window()->rootViewController());
    return dynamic_cast<CustomViewController&>(*navigation.topViewController());
}

// elements: 0 for the shipped catalogue, else a generated catalogue of that many elements.
void EditorFrame(benchmark::State& state, int elements, Motion motion)
{
    std::optional<bench::BenchEnvironment> environment;
    if (elements == 0)
        environment.emplace();
    else
        environment.emplace(bench::GeneratedCatalogue::text(elements));

    auto delegate = std::make_shared<tintwright::AppDelegate>(
        bench::BenchEnvironment::catalogue(tintwright::ThemeModel::defaultCataloguePath()));
    ui::HeadlessHost host(delegate);
    host.launch();
    ui::TableView& table = *editorOf(*delegate).tableView;
    bench::WindowFrames frames(host);
    frames.drawAtRest();

    for (auto _ : state) {
        if (motion == Motion::Scrolling)
            frames.drawScrolling(table);
        else
            frames.drawAtRest();
    }
    host.application().terminate();
}

const bench::Comparison::Registration comparison({
    .title = "Editor: one frame (lay out + draw the whole window at scale 2)",
    .columns = { "at rest", "scrolling" },
    .rows = {
        { "shipped catalogue", { "EditorFrame/shipped_atRest", "EditorFrame/shipped_scrolling" } },
        { "10,000 elements", { "EditorFrame/elements10000_atRest", "EditorFrame/elements10000_scrolling" } },
    },
    .budgetMilliseconds = 1000.0 / 60,
    .budgetLabel = "60 Hz frame",
});

}

BENCHMARK_CAPTURE(EditorFrame, shipped_atRest, 0, Motion::AtRest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorFrame, shipped_scrolling, 0, Motion::Scrolling)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorFrame, elements10000_atRest, 10000, Motion::AtRest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorFrame, elements10000_scrolling, 10000, Motion::Scrolling)->Unit(benchmark::kMillisecond);
