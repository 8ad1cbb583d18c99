// A phone photo behind the conversation, in the process: a 12-megapixel JPEG from being chosen to the
// preview's first frame with it, a pan and a zoom frame of the preview, the photo's six-colour palette, and
// a save with the photo. Beside them: the decode of the whole picture (what the scaled decode saves), the
// placement alone, the palette of the reduced copy (the pixels the Material colour utilities quantize in
// bench/photo-peers.sh) and a save without a photo. The photo is the one scripts/run-benchmarks makes with
// ImageMagick (TW_BENCH_PHOTO: 3024 x 4032, as a phone held upright takes it).

#include "app/AppDelegate.h"
#include "bench/BenchEnvironment.h"
#include "bench/Comparison.h"
#include "bench/LaunchedEditor.h"
#include "editor/CustomViewController.h"
#include "model/HexColor.h"
#include "model/SaveOutcome.h"
#include "model/ThemeLocations.h"
#include "model/ThemePropertyList.h"
#include "panels/BackgroundSession.h"
#include "panels/LivePreview.h"
#include "panels/PreviewViewController.h"
#include "photo/PhotoPalette.h"
#include "photo/PhotoReader.h"
#include "photo/PlacedPhoto.h"
#include "platform/core/Files.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/FrameSurface.h"
#include "platform/ui/Screen.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace tintwright;

// The photo's path; empty (and the benchmark skipped) when the run made none.
std::filesystem::path benchPhoto()
{
    const char* path = std::getenv("TW_BENCH_PHOTO");
    return path ? std::filesystem::path(path) : std::filesystem::path();
}

std::string photoBytes(benchmark::State& state)
{
    auto bytes = benchPhoto().empty() ? core::Result<std::string>(core::Failure("TW_BENCH_PHOTO is not set"))
                                      : core::Files::readFile(benchPhoto(), BackgroundPhoto::maximumOriginalBytes);
    if (!bytes.ok()) {
        state.SkipWithError(("no photo (scripts/run-benchmarks makes one): " + bytes.failure().message()).c_str());
        return {};
    }
    return std::move(bytes).value();
}

// The program launched headless, its preview window drawn as the window host draws it after each event.
struct LaunchedPreview {
    bench::BenchEnvironment environment;
    std::shared_ptr<AppDelegate> delegate { std::make_shared<AppDelegate>(bench::BenchEnvironment::defaultCatalogue()) };
    ui::HeadlessHost host { delegate };
    std::unique_ptr<ui::FrameSurface> picture;

    LaunchedPreview()
    {
        host.launch();
        ui::Window& window = *delegate->previewWindow();
        picture = std::make_unique<ui::FrameSurface>(window.bounds().size, ui::Screen::mainScreen().scale());
        picture->update(window);
    }
    ~LaunchedPreview() { host.application().terminate(); }

    PreviewViewController& preview()
    {
        return dynamic_cast<PreviewViewController&>(*delegate->previewWindow()->rootViewController());
    }
    BackgroundSession& background() { return *delegate->livePreview()->background(); }

    // Lays out and brings the preview window's picture up to date; the pixels drawn.
    double frame()
    {
        host.layout();
        double pixels = 0;
        for (const auto& drawn : picture->update(*delegate->previewWindow()))
            pixels += static_cast<double>(drawn.width) * drawn.height;
        return pixels;
    }
};

// Chosen (as a drop or the file chooser hands the path over: read, decoded at the scale the preview needs,
// placed) up to the preview's first frame with it drawn.
void Photo_chosenToFirstFrame(benchmark::State& state)
{
    if (photoBytes(state).empty())
        return;
    LaunchedPreview launched;
    for (auto _ : state) {
        launched.preview().usePhoto(benchPhoto());
        benchmark::DoNotOptimize(launched.frame());
    }
    if (!launched.background().hasPhoto())
        state.SkipWithError("the photo was not used");
}

// The decode alone: at the scale the preview needs, and the whole picture.
void Photo_decode(benchmark::State& state, bool scaled)
{
    std::string bytes = photoBytes(state);
    if (bytes.empty())
        return;
    DecodeRequest request;
    if (scaled)
        request = { BackgroundSession::previewWidth, BackgroundSession::previewHeight };
    for (auto _ : state) {
        auto reading = PhotoReader::read(bytes, request);
        if (!reading.ok())
            state.SkipWithError(reading.failure().message().c_str());
        benchmark::DoNotOptimize(reading);
    }
}

// A drag (a few points a frame, to and fro) or a notch of the wheel (in, then out again) on the conversation
// page, up to the frame drawn; and a zoom past what the photo was decoded for (to 1.5 from just covering),
// which decodes it again, finer.
enum class Move { Pan, Zoom, ZoomPastDecode };

void Photo_frame(benchmark::State& state, Move move)
{
    if (photoBytes(state).empty())
        return;
    LaunchedPreview launched;
    launched.preview().usePhoto(benchPhoto());
    launched.frame();
    double pixels = 0;
    long step = 0;
    for (auto _ : state) {
        bool forth = step++ % 2 == 0;
        switch (move) {
        case Move::Pan: launched.background().pan({ forth ? 3.0 : -3.0, 0 }); break;
        case Move::Zoom: launched.background().zoom(forth ? BackgroundSession::zoomPerNotch : 1 / BackgroundSession::zoomPerNotch); break;
        case Move::ZoomPastDecode:
            state.PauseTiming();
            launched.preview().usePhoto(benchPhoto());
            launched.frame();
            state.ResumeTiming();
            launched.background().zoom(1.5);
            break;
        }
        pixels += launched.frame();
    }
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

// The photo placed at the preview's size, as every frame after a change places it.
void Photo_placeForPreview(benchmark::State& state)
{
    auto reading = PhotoReader::read(photoBytes(state), { BackgroundSession::previewWidth, BackgroundSession::previewHeight });
    if (!reading.ok())
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlacedPhoto::render(**reading, {}, BackgroundSession::previewWidth, BackgroundSession::previewHeight));
}

// The six colours of the photo as the window decodes it; and of the copy reduced to 256 x 256 at most,
// which both quantizers take.
void Photo_palette(benchmark::State& state, bool reduced)
{
    auto reading = PhotoReader::read(photoBytes(state), { BackgroundSession::previewWidth, BackgroundSession::previewHeight });
    if (!reading.ok())
        return;
    std::shared_ptr<const Photo> photo = *reading;
    if (reduced) {
        double scale = double(PhotoPalette::reducedSide) / std::max(photo->picture().pixelWidth(), photo->picture().pixelHeight());
        PhotoPlacement whole;
        int width = static_cast<int>(photo->picture().pixelWidth() * scale), height = static_cast<int>(photo->picture().pixelHeight() * scale);
        // Rendered at the photo's own aspect, the placement shows all of it.
        auto small = PlacedPhoto::render(*photo, whole, width, height);
        photo = std::make_shared<Photo>(std::move(small), photo->format(), width, height);
    }
    for (auto _ : state) {
        auto swatches = PhotoPalette::of(*photo);
        if (swatches.empty())
            state.SkipWithError("no colours");
        benchmark::DoNotOptimize(swatches);
    }
}

// The theme's background image from the original, as `tintwright background` makes it and as convert
// -resize -crop -quality 92 does (bench/photo-peers.sh): decoded at the scale needed, placed, encoded.
void Photo_themeImage(benchmark::State& state)
{
    BackgroundPhoto background { .original = photoBytes(state), .format = PhotoFormat::Jpeg, .placement = {} };
    if (background.original.empty())
        return;
    for (auto _ : state) {
        auto jpeg = PlacedPhoto::themeJpeg(background);
        if (!jpeg.ok())
            state.SkipWithError(jpeg.failure().message().c_str());
        benchmark::DoNotOptimize(jpeg);
    }
}

// A save as the window makes it with a photo behind the conversation: after a colour changed (the photo
// kept as it is), after a pan (the photo placed anew), the first one after the photo was chosen, and a
// save with no photo.
enum class SaveKind { ColourChanged, Panned, FirstAfterChoosing, NoPhoto };

void Photo_save(benchmark::State& state, SaveKind kind)
{
    if (photoBytes(state).empty())
        return;
    bench::BenchEnvironment environment;
    auto records = bench::BenchEnvironment::defaultCatalogue();
    auto locations = ThemeLocations::current();
    auto session = std::make_unique<BackgroundSession>(locations.savedCopyFolder);
    auto save = [&](BackgroundChange change) {
        SaveOutcome outcome = ThemeFolderWriter::write(
            PreparedTheme::prepare(ThemePropertyList::fixedEntries(), records, locations, std::move(change)));
        if (!outcome.succeeded())
            state.SkipWithError(outcome.alertMessage().c_str());
        session->editorDidFinishSave(outcome);
    };
    if (kind != SaveKind::NoPhoto) {
        if (auto chosen = session->choose(benchPhoto()); !chosen.ok()) {
            state.SkipWithError(chosen.failure().message().c_str());
            return;
        }
        save(session->changeForSave());
    }
    ThemeElement& tinted = *records.front();
    long step = 0;
    for (auto _ : state) {
        bool forth = step++ % 2 == 0;
        if (kind == SaveKind::FirstAfterChoosing) {
            // A new window's session: nothing of the photo decoded for a save yet.
            state.PauseTiming();
            session = std::make_unique<BackgroundSession>(locations.savedCopyFolder);
            if (auto chosen = session->choose(benchPhoto()); !chosen.ok())
                state.SkipWithError(chosen.failure().message().c_str());
            state.ResumeTiming();
        } else if (kind == SaveKind::Panned) {
            session->pan({ forth ? 3.0 : -3.0, 0 });
        }
        tinted.color = HexColor::hexStringForColor(ui::Color(forth ? 0.2 : 0.4, 0.3, 0.5, 1));
        save(session->changeForSave());
    }
}

const bench::Comparison::Registration choosing({
    .title = "A 12-megapixel JPEG chosen, up to the preview's first frame with it, scale 2 (goal <= 150 ms)",
    .columns = { "time" },
    .rows = {
        { "chosen: read, decoded at the scale needed, placed, checked, page drawn", { "Photo_chosenToFirstFrame" } },
        { "its decode alone, at the scale the preview needs", { "Photo_decode/scaled" } },
        { "the whole picture decoded", { "Photo_decode/whole" } },
    },
    .budgetMilliseconds = 150,
    .budgetLabel = "goal from choosing to the first frame",
});

const bench::Comparison::Registration frames({
    .title = "The photo moved on the preview: one frame at scale 2 (goal <= 4 ms)",
    .columns = { "time" },
    .rows = {
        { "panned by a drag", { "Photo_frame/pan" } },
        { "zoomed by a notch of the wheel", { "Photo_frame/zoom" } },
        { "zoomed past the decoded photo (to 1.5x: decoded again, finer)", { "Photo_frame/zoomPastDecode" } },
        { "the photo placed alone at the preview's size", { "Photo_placeForPreview" } },
    },
    .budgetMilliseconds = 4,
    .budgetLabel = "goal for a frame",
});

const bench::Comparison::Registration palette({
    .title = "The photo's six colours (goal <= 20 ms; the Material colour utilities: bench/photo-peers.sh)",
    .columns = { "time" },
    .rows = {
        { "from the photo as the window decodes it, reduced, quantized, ranked, merged", { "Photo_palette/decoded" } },
        { "from the copy reduced to 256 x 256 at most", { "Photo_palette/reduced" } },
    },
    .budgetMilliseconds = 20,
    .budgetLabel = "goal for the palette",
});

const bench::Comparison::Registration saving({
    .title = "A save with the photo behind the conversation, in the process (goal <= 40 ms)",
    .columns = { "time" },
    .rows = {
        { "a colour changed, the photo as it was", { "Photo_save/colourChanged" } },
        { "the photo panned", { "Photo_save/panned" } },
        { "the first save after choosing it", { "Photo_save/firstAfterChoosing" } },
        { "no photo", { "Photo_save/noPhoto" } },
        { "the theme's background image alone, from the original (convert's job: bench/photo-peers.sh)", { "Photo_themeImage" } },
    },
    .budgetMilliseconds = 40,
    .budgetLabel = "goal for a save with a photo",
});

}

BENCHMARK(Photo_chosenToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Photo_decode, scaled, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Photo_decode, whole, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Photo_frame, pan, Move::Pan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Photo_frame, zoom, Move::Zoom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Photo_frame, zoomPastDecode, Move::ZoomPastDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(Photo_placeForPreview)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Photo_palette, decoded, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Photo_palette, reduced, true)->Unit(benchmark::kMillisecond);
BENCHMARK(Photo_themeImage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Photo_save, colourChanged, SaveKind::ColourChanged)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Photo_save, panned, SaveKind::Panned)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Photo_save, firstAfterChoosing, SaveKind::FirstAfterChoosing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Photo_save, noPhoto, SaveKind::NoPhoto)->Unit(benchmark::kMillisecond);
