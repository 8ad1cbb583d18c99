// The gallery of themes with a hundred themes in the library: the program launched to the first frame of
// the window beside the editor (the preview and the gallery, whose tiles draw their pictures as they come
// into view, so only the first screenful is drawn), beside the same with the default theme alone; and a
// frame of the gallery scrolling, the wheel turning 20 points over it, then lay out and draw what changed
// in the window's kept picture, pictures of the tiles coming into view included.

#include "bench/BenchEnvironment.h"
#include "bench/Comparison.h"
#include "app/AppDelegate.h"
#include "app/NewTheme.h"
#include "library/Presets.h"
#include "panels/GalleryGridView.h"
#include "panels/GalleryViewController.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/FrameSurface.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <stdexcept>

namespace {

// Themes beside the default one, each from a preset in turn (so their pictures differ).
void makeThemes(int count)
{
    auto presets = tintwright::Presets::names();
    for (int index = 0; index < count; ++index) {
        bool made = false;
        auto preset = presets[static_cast<std::size_t>(index) % presets.size()];
        auto result = tintwright::NewTheme::make(fmt::format("{} {:03}", preset, index), tintwright::NewThemeSource { preset, std::nullopt },
            bench::BenchEnvironment::defaultCatalogue(), made);
        if (!result.ok())
            throw std::runtime_error(result.failure().message());
    }
}

void Gallery_firstFrame(benchmark::State& state, int themes)
{
    bench::BenchEnvironment environment;
    makeThemes(themes);
    for (auto _ : state) {
        auto delegate = std::make_shared<tintwright::AppDelegate>(bench::BenchEnvironment::defaultCatalogue());
        ui::HeadlessHost host(delegate);
        host.launch();
        ui::Window& side = *delegate->previewWindow();
        side.runLayoutPass();
        ui::FrameSurface picture(side.bounds().size, ui::Screen::mainScreen().scale());
        picture.update(side);
        benchmark::DoNotOptimize(picture.surface());
        state.PauseTiming();
        host.application().terminate();
        state.ResumeTiming();
    }
}

void Gallery_scrollingFrame(benchmark::State& state)
{
    bench::BenchEnvironment environment;
    makeThemes(100);
    auto delegate = std::make_shared<tintwright::AppDelegate>(bench::BenchEnvironment::defaultCatalogue());
    ui::HeadlessHost host(delegate);
    host.launch();
    ui::Window& side = *delegate->previewWindow();
    side.runLayoutPass();
    ui::FrameSurface picture(side.bounds().size, ui::Screen::mainScreen().scale());
    picture.update(side);
    auto& grid = delegate->gallery()->grid();
    ui::Rect gridFrame = grid.windowFrame();
    ui::Point over { gridFrame.midX(), gridFrame.midY() };
    double end = grid.contentSize().height - grid.bounds().height();
    double direction = 1;
    double pixels = 0;
    for (auto _ : state) {
        // Down through all hundred and back, as a long run of frames goes.
        double offset = grid.contentOffset().y;
        if ((direction > 0 && offset >= end) || (direction < 0 && offset <= 0))
            direction = -direction;
        side.wheel(over, 20 * direction);
        side.runLayoutPass();
        for (const auto& drawn : picture.update(side))
            pixels += static_cast<double>(drawn.width) * drawn.height;
    }
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    host.application().terminate();
}

const bench::Comparison::Registration firstFrame({
    .title = "Gallery: launched to the first frame of the window beside the editor (goal <= 150 ms with 100 themes)",
    .columns = { "time" },
    .rows = {
        { "100 themes", { "Gallery_firstFrame/themes100" } },
        { "the default theme alone", { "Gallery_firstFrame/themes0" } },
    },
    .budgetMilliseconds = 150,
    .budgetLabel = "goal for the first frame",
});

const bench::Comparison::Registration scrolling({
    .title = "Gallery: one frame at scale 2 scrolling through 100 themes (goal <= 4 ms)",
    .columns = { "time" },
    .rows = {
        { "wheel turned 20 points, laid out, drawn", { "Gallery_scrollingFrame" } },
    },
    .budgetMilliseconds = 4,
    .budgetLabel = "goal for a scrolling frame",
});

}

BENCHMARK_CAPTURE(Gallery_firstFrame, themes100, 100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Gallery_firstFrame, themes0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK(Gallery_scrollingFrame)->Unit(benchmark::kMillisecond);
