#include "preview/PhotoReadability.h"

#include "palette/Contrast.h"
#include "platform/graphics/Image.h"
#include "preview/PreviewPart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tintwright {

namespace {

constexpr double maximumDim = 0.8;

// The ratio of the text over each pixel under the frame, the pixels' colours scaled by `keep` (what a
// further veil leaves of them), and the one at the worst 5 %.
double worstRatioScaled(const ui::Image& photo, ui::Rect frame, const ui::Color& text, double keep)
{
    const double scale = photo.pixelWidth() / previewPageSize.width;
    const int left = std::clamp(static_cast<int>(std::floor(frame.minX() * scale)), 0, photo.pixelWidth());
    const int right = std::clamp(static_cast<int>(std::ceil(frame.maxX() * scale)), 0, photo.pixelWidth());
    const int top = std::clamp(static_cast<int>(std::floor(frame.minY() * scale)), 0, photo.pixelHeight());
    const int bottom = std::clamp(static_cast<int>(std::ceil(frame.maxY() * scale)), 0, photo.pixelHeight());
    std::vector<double> ratios;
    ratios.reserve(static_cast<size_t>(std::max(0, right - left)) * std::max(0, bottom - top));
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = photo.row(y);
        for (int x = left; x < right; ++x) {
            uint32_t p = row[x];
            ui::Color pixel((p >> 16 & 0xff) / 255.0 * keep, (p >> 8 & 0xff) / 255.0 * keep, (p & 0xff) / 255.0 * keep, 1);
            ratios.push_back(Contrast::ratio(Contrast::compositeOver(text, pixel), pixel));
        }
    }
    if (ratios.empty())
        return 21;
    auto worst = ratios.begin() + static_cast<std::ptrdiff_t>(std::floor(PhotoReadability::worstShare * static_cast<double>(ratios.size() - 1)));
    std::nth_element(ratios.begin(), worst, ratios.end());
    return *worst;
}

}

double PhotoReadability::worstRatio(const ui::Image& photo, ui::Rect frame, const ui::Color& text)
{
    return worstRatioScaled(photo, frame, text, 1);
}

std::optional<double> PhotoReadability::dimThatPasses(const ui::Image& photo, ui::Rect frame, const ui::Color& text, double currentDim)
{
    const double steps = std::ceil(currentDim / dimStep - 1e-9);
    for (double dim = steps * dimStep; dim <= maximumDim + 1e-9; dim += dimStep) {
        // The photo as placed already lies under the current veil; a darker one leaves this much of it.
        double keep = (1 - dim) / (1 - currentDim);
        if (Contrast::passes(worstRatioScaled(photo, frame, text, keep)))
            return std::round(dim / dimStep) * dimStep;
    }
    return std::nullopt;
}

}
