#include "photo/PhotoPalette.h"

#include "palette/OkLab.h"
#include "platform/core/Handle.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsContext.h"

#include <libimagequant.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tintwright {

namespace {

// The quantizer is asked for more colours than are kept, so that ranking and merging have room to choose.
constexpr int quantizedColours = 24;
// A colour this colourful (OKLCH chroma) counts twice as much as a grey of the same coverage.
constexpr double chromaThatDoubles = 0.1;
// libimagequant's speed from 1 (slowest) to 10: 8 leaves out the refinement rounds, which move the colours
// of a 24-colour palette too little to change which six dominate, at a sixth of the default's time.
constexpr int quantizerSpeed = 8;

// The photo reduced to fit within reducedSide x reducedSide, as non-premultiplied RGBA bytes (it is opaque).
// Each pixel is a bilinear sample: the share of the picture a colour covers survives sampling as it
// survives averaging, and averaging (Cairo's GOOD filter) would cost as much as the quantizer.
std::vector<uint8_t> reducedRgba(const Photo& photo, int& width, int& height)
{
    const ui::Image& picture = photo.picture();
    double scale = std::min(1.0, double(PhotoPalette::reducedSide) / std::max(picture.pixelWidth(), picture.pixelHeight()));
    width = std::max(1, static_cast<int>(std::lround(picture.pixelWidth() * scale)));
    height = std::max(1, static_cast<int>(std::lround(picture.pixelHeight() * scale)));
    ui::Bitmap reduced(width, height);
    if (!reduced.isValid())
        return {};
    reduced.draw(1, [&](ui::GraphicsContext& context) {
        context.paintImage(picture, ui::Rect(0, 0, width, height), ui::ImageSampling::Bilinear);
    });
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reduced.row(y);
        for (int x = 0; x < width; ++x) {
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = row[x] >> 16 & 0xff;
            out[1] = row[x] >> 8 & 0xff;
            out[2] = row[x] & 0xff;
            out[3] = 255;
        }
    }
    return rgba;
}

}

std::vector<PhotoPalette::Swatch> PhotoPalette::of(const Photo& photo)
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba = reducedRgba(photo, width, height);
    if (rgba.empty())
        return {};
    // libimagequant spreads its work over an OpenMP team of a thread per core, whose threads spin between
    // its steps; on a copy this small one thread is faster, and the program starts no threads of its own
    // beyond its queues. The setting holds for the calling thread.
    omp_set_num_threads(1);
    core::Handle<liq_attr, liq_attr_destroy> attributes(liq_attr_create());
    if (!attributes || liq_set_max_colors(attributes.get(), quantizedColours) != LIQ_OK
        || liq_set_speed(attributes.get(), quantizerSpeed) != LIQ_OK)
        return {};
    core::Handle<liq_image, liq_image_destroy> image(liq_image_create_rgba(attributes.get(), rgba.data(), width, height, 0));
    if (!image)
        return {};
    liq_result* quantized = nullptr;
    if (liq_image_quantize(image.get(), attributes.get(), &quantized) != LIQ_OK)
        return {};
    core::Handle<liq_result, liq_result_destroy> result(quantized);
    // Remapping gives each pixel its palette entry, whose count is the entry's coverage.
    std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
    if (liq_write_remapped_image(result.get(), image.get(), indices.data(), indices.size()) != LIQ_OK)
        return {};
    const liq_palette* palette = liq_get_palette(result.get());
    std::vector<double> counts(palette->count, 0);
    for (uint8_t index : indices)
        counts[index] += 1;

    std::vector<Swatch> candidates;
    for (unsigned int k = 0; k < palette->count; ++k) {
        if (counts[k] == 0)
            continue;
        const liq_color& c = palette->entries[k];
        ui::Color color(c.r / 255.0, c.g / 255.0, c.b / 255.0, 1);
        double coverage = counts[k] / static_cast<double>(indices.size());
        double chroma = OkLch::fromColor(color).chroma;
        candidates.push_back({ color, coverage, coverage * (1 + chroma / chromaThatDoubles) });
    }
    std::sort(candidates.begin(), candidates.end(), [](const Swatch& a, const Swatch& b) { return a.score > b.score; });

    std::vector<Swatch> chosen;
    for (const Swatch& candidate : candidates) {
        OkLab lab = OkLab::fromColor(candidate.color);
        auto near = std::find_if(chosen.begin(), chosen.end(),
            [&](const Swatch& kept) { return OkLab::fromColor(kept.color).distance(lab) < mergeDistance; });
        if (near != chosen.end()) {
            near->coverage += candidate.coverage;
            continue;
        }
        chosen.push_back(candidate);
    }
    std::erase_if(chosen, [](const Swatch& swatch) { return swatch.coverage < minimumCoverage; });
    if (chosen.size() > colours)
        chosen.resize(colours);
    return chosen;
}

}
