// The editor's frame time at scale 2 as the window draws it (lay out, then draw again what changed in the
// kept picture: backdrop, table, translucent bars), at rest and while scrolling, with the shipped
// catalogue and with a generated one of 10,000 elements, beside the whole window drawn afresh and the
// 16.7 ms of a 60 Hz frame; and the redraw of the bottom bar alone, when "Save Theme" lights up and goes
// dark again as a touch goes down and up on it. Each benchmark also counts the pixels a frame drew.

#include "bench/BenchEnvironment.h"
#include "bench/LaunchedEditor.h"
#include "bench/Comparison.h"
#include "bench/GeneratedCatalogue.h"
#include "bench/WindowFrames.h"
#include "app/AppDelegate.h"
#include "editor/CustomViewControllerParts.h"
#include "platform/hosts/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using tintwright::CustomViewController;

enum class Motion { AtRest, Scrolling, WholeWindow, SaveHighlight };

// elements: 0 for the shipped catalogue, else a generated catalogue of that many elements.
void EditorFrame(benchmark::State& state, int elements, Motion motion)
{
    std::optional<bench::BenchEnvironment> environment;
    if (elements == 0)
        environment.emplace();
    else
        environment.emplace(bench::GeneratedCatalogue::text(elements));

    auto delegate = std::make_shared<tintwright::AppDelegate>(bench::BenchEnvironment::defaultCatalogue());
    ui::HeadlessHost host(delegate);
    host.launch();
    CustomViewController& editor = bench::launchedEditor(*delegate);
    bench::WindowFrames frames(host);

    double pixels = 0;
    for (auto _ : state) {
        switch (motion) {
        case Motion::AtRest:
            frames.drawAtRest();
            break;
        case Motion::Scrolling:
            frames.drawScrolling(*editor.parts().tableView());
            break;
        case Motion::WholeWindow:
            frames.drawWholeWindow();
            break;
        case Motion::SaveHighlight:
            frames.drawHighlightToggled(*editor.parts().saveButton());
            break;
        }
        pixels += static_cast<double>(frames.pixelsDrawn());
    }
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    host.application().terminate();
}

const bench::Comparison::Registration comparison({
    .title = "Editor: one frame at scale 2 (lay out + draw what changed; goals: scrolling <= 2 ms, nothing "
             "drawn at rest, 10,000 elements within 10% of the shipped catalogue)",
    .columns = { "at rest", "scrolling", "whole window drawn afresh" },
    .rows = {
        { "shipped catalogue",
            { "EditorFrame/shipped_atRest", "EditorFrame/shipped_scrolling", "EditorFrame/shipped_wholeWindow" } },
        { "10,000 elements",
            { "EditorFrame/elements10000_atRest", "EditorFrame/elements10000_scrolling",
                "EditorFrame/elements10000_wholeWindow" } },
    },
    .budgetMilliseconds = 1000.0 / 60,
    .budgetLabel = "60 Hz frame",
});

const bench::Comparison::Registration barComparison({
    .title = "Editor: the bottom bar alone drawn again (\"Save Theme\" lit, then dark; goal <= 0.3 ms)",
    .columns = { "time" },
    .rows = {
        { "Save Theme's highlight turned on or off", { "EditorFrame/shipped_saveHighlight" } },
        { "whole window drawn afresh", { "EditorFrame/shipped_wholeWindow" } },
    },
});

}

BENCHMARK_CAPTURE(EditorFrame, shipped_atRest, 0, Motion::AtRest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorFrame, shipped_scrolling, 0, Motion::Scrolling)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorFrame, shipped_wholeWindow, 0, Motion::WholeWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorFrame, shipped_saveHighlight, 0, Motion::SaveHighlight)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorFrame, elements10000_atRest, 10000, Motion::AtRest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorFrame, elements10000_scrolling, 10000, Motion::Scrolling)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorFrame, elements10000_wholeWindow, 10000, Motion::WholeWindow)->Unit(benchmark::kMillisecond);
