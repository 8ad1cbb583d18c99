// The colour science at work: one fix suggested for one failing text, a whole theme generated from one
// colour (so that generating and drawing a preview frame stays under 4 ms while the seed is dragged), and a
// preview page at scale 2 drawn as a kind of colour vision sees it. Beside the generated theme, the
// Material colour utilities (node) build a scheme from the same seed (bench/material-scheme.sh).

#include "bench/Comparison.h"
#include "model/HexColor.h"
#include "palette/Contrast.h"
#include "palette/ContrastFix.h"
#include "palette/VisionFilter.h"
#include "platform/ui/Screen.h"
#include "preview/GeneratedTheme.h"
#include "preview/PreviewPicture.h"
#include "preview/TextPairs.h"
#include "preview/ThemeFixes.h"
#include "preview/ThemePreview.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

namespace HexColor = tintwright::HexColor;

ui::Color stored(const ui::Color& color)
{
    return HexColor::storedColor(color);
}

// The timestamp of the earlier shipped theme: grey on the warm conversation background, 2.96:1.
void Palette_oneSuggestion(benchmark::State& state)
{
    tintwright::TextOnLayers timestamp { HexColor::colorFromHexString("#8E8E93FF"),
        { HexColor::colorFromHexString("#F6F4EFFF") }, HexColor::colorFromHexString("#F6F4EFFF") };
    for (auto _ : state)
        benchmark::DoNotOptimize(tintwright::ContrastFix::moveText({ timestamp }, tintwright::Contrast::minimumRatio, stored));
}

// Both fixes of the sent balloon's text on the earlier shipped balloon: white on pale green, 1.90:1.
void Palette_bothSuggestionsOfAPair(benchmark::State& state)
{
    core::Value theme { { "green-balloon-colors_1", "#5FD36BFF" }, { "green-balloon-colors_2", "#2FB047FF" },
        { "green-balloon-text-color", "#FFFFFFFF" } };
    auto pairs = tintwright::TextPairs::of(tintwright::PreviewTheme::fromPropertyList(theme));
    for (auto _ : state)
        benchmark::DoNotOptimize(tintwright::ThemeFixes::forPair(pairs, 1));
}

void Palette_generateTheme(benchmark::State& state)
{
    auto seed = HexColor::colorFromHexString("#34C759FF");
    for (auto _ : state)
        benchmark::DoNotOptimize(tintwright::GeneratedTheme::changes(seed, tintwright::Scheme::Light, tintwright::Harmony::Complementary));
}

// One page at scale 2, simulated for deuteranopia after it is drawn.
void Palette_simulatedPage(benchmark::State& state)
{
    tintwright::ThemePreview preview(core::Value::object());
    tintwright::PreviewPicture picture(preview, tintwright::ThemePreview::Pages::Conversation, 2);
    tintwright::VisionFilter filter(tintwright::Vision::Deuteranopia);
    const ui::Bitmap& bitmap = picture.bitmap();
    auto width = static_cast<std::size_t>(bitmap.pixelWidth());
    auto height = static_cast<std::size_t>(bitmap.pixelHeight());
    // The page's pixels, rewritten in place run after run as seenAs() rewrites the picture's.
    std::vector<std::uint32_t> pixels(bitmap.row(0), bitmap.row(0) + bitmap.stride() * height);
    for (auto _ : state) {
        filter.apply(pixels.data(), width, height, bitmap.stride());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(width * height);
}

void Palette_pageDrawnAndSimulated(benchmark::State& state)
{
    tintwright::ThemePreview preview(core::Value::object());
    for (auto _ : state) {
        tintwright::PreviewPicture picture(preview, tintwright::ThemePreview::Pages::Conversation, 2);
        picture.seenAs(tintwright::Vision::Deuteranopia);
        benchmark::DoNotOptimize(picture.bitmap().row(0));
    }
}

const bench::Comparison::Registration fixes({
    .title = "Fix suggestions: one failing text (goal <= 50 us)",
    .columns = { "time" },
    .rows = {
        { "the text moved along OKLCH lightness", { "Palette_oneSuggestion" } },
        { "both fixes of a balloon's text (text, and the balloon with every text on it)", { "Palette_bothSuggestionsOfAPair" } },
    },
    .budgetMilliseconds = 0.05,
    .budgetLabel = "goal for one suggestion",
});

const bench::Comparison::Registration generation({
    .title = "A whole theme from one colour (goal <= 1 ms; the Material colour utilities: bench/material-scheme.sh)",
    .columns = { "time" },
    .rows = { { "generated, every text and distinction checked as it is built", { "Palette_generateTheme" } } },
    .budgetMilliseconds = 1,
    .budgetLabel = "goal for a generated theme",
});

const bench::Comparison::Registration simulation({
    .title = "A preview page at scale 2 as deuteranopia sees it (goal <= 2 ms)",
    .columns = { "time" },
    .rows = {
        { "the drawn page simulated", { "Palette_simulatedPage" } },
        { "the page drawn, then simulated", { "Palette_pageDrawnAndSimulated" } },
    },
    .budgetMilliseconds = 2,
    .budgetLabel = "goal for the simulation of a frame",
});

}

BENCHMARK(Palette_oneSuggestion)->Unit(benchmark::kMicrosecond);
BENCHMARK(Palette_bothSuggestionsOfAPair)->Unit(benchmark::kMicrosecond);
BENCHMARK(Palette_generateTheme)->Unit(benchmark::kMicrosecond);
BENCHMARK(Palette_simulatedPage)->Unit(benchmark::kMillisecond);
BENCHMARK(Palette_pageDrawnAndSimulated)->Unit(benchmark::kMillisecond);
