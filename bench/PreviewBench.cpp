// The live preview's frame at scale 2 while a colour is dragged in the picker: the wheel moves, the
// picker tells the editor, the preview builds the theme a save would write now with that colour and draws
// its page again into the preview window's kept picture, as the window host does after the event. Beside
// it, both pages drawn afresh as the script's `preview` draws them (before the PNG is made), and the goal
// that keeps a drag smooth.

#include "bench/BenchEnvironment.h"
#include "bench/LaunchedEditor.h"
#include "bench/Comparison.h"
#include "app/AppDelegate.h"
#include "editor/CustomViewControllerParts.h"
#include "model/ThemeModel.h"
#include "model/ThemePropertyList.h"
#include "picker/ColorPickerViewController.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/FrameSurface.h"
#include "platform/ui/Screen.h"
#include "preview/PreviewPicture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using tintwright::CustomViewController;

// The shipped catalogue's sent balloon: it shows on the conversation page, which the preview opens on.
constexpr std::string_view draggedKey = "green-balloon-colors_1";

void PreviewFrame_pickerColour(benchmark::State& state)
{
    bench::BenchEnvironment environment;
    auto delegate = std::make_shared<tintwright::AppDelegate>(bench::BenchEnvironment::defaultCatalogue());
    ui::HeadlessHost host(delegate);
    host.launch();
    CustomViewController& editor = bench::launchedEditor(*delegate);
    if (!editor.editElementWithKey(draggedKey))
        throw std::runtime_error("the catalogue has no " + std::string(draggedKey));
    host.layout();
    ui::Window& window = *delegate->previewWindow();
    ui::FrameSurface picture(window.bounds().size, ui::Screen::mainScreen().scale());
    picture.update(window);

    ui::ColorWheel& wheel = *editor.parts().colorPickerView()->wheel();
    double pixels = 0;
    long step = 0;
    for (auto _ : state) {
        // A new colour each frame, as a drag across the wheel gives (37 and 256 share no factor, so the
        // red component differs from one frame to the next).
        double red = static_cast<double>(step++ * 37 % 256) / 255;
        wheel.setSelectionColor(ui::Color(red, 1 - red, 0.5, 1));
        host.layout();
        for (const auto& drawn : picture.update(window))
            pixels += static_cast<double>(drawn.width) * drawn.height;
    }
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    host.application().terminate();
}

void PreviewFrame_bothPagesAfresh(benchmark::State& state)
{
    bench::BenchEnvironment environment;
    tintwright::ThemeModel model = tintwright::ThemeModel::build(bench::BenchEnvironment::defaultCatalogue());
    tintwright::ThemePreview preview(tintwright::ThemePropertyList::build(model.predefinedDict, model.tableSource));
    double scale = ui::Screen::mainScreen().scale();
    for (auto _ : state) {
        tintwright::PreviewPicture picture(preview, tintwright::ThemePreview::Pages::Both, scale);
        benchmark::DoNotOptimize(picture.bitmap().row(0));
    }
}

const bench::Comparison::Registration comparison({
    .title = "Live preview: one frame at scale 2 while a colour is dragged in the picker (goal < 4 ms)",
    .columns = { "time" },
    .rows = {
        { "picker colour changed: theme built, page drawn again", { "PreviewFrame_pickerColour" } },
        { "both pages drawn afresh (the script's preview, before the PNG)", { "PreviewFrame_bothPagesAfresh" } },
    },
    .budgetMilliseconds = 4,
    .budgetLabel = "goal for a live frame",
});

}

BENCHMARK(PreviewFrame_pickerColour)->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewFrame_bothPagesAfresh)->Unit(benchmark::kMillisecond);
