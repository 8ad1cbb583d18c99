#include "preview/PhotoReadability.h"

#include "palette/Contrast.h"
#include "platform/graphics/Image.h"
#include "preview/PreviewPart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tintwright {

namespace {

constexpr double maximumDim = 0.8;

// The relative luminance that each 8-bit value of one component contributes (Contrast::relativeLuminance
// of a colour with the other two components 0, which add exactly nothing), for pixels scaled by `keep`
// and for the text composited over them. The sums of three entries are, bit for bit, the luminances
// Contrast gives the whole colours, at a pow() per entry rather than three per pixel.
struct LuminanceTables {
    std::array<std::array<double, 256>, 3> pixel;
    std::array<std::array<double, 256>, 3> text;

    LuminanceTables(const ui::Color& textColor, double keep)
    {
        // An opaque text hides what lies under it: the same entries for every value.
        const bool opaque = textColor.alpha() >= 1;
        for (int value = 0; value < 256; ++value) {
            double component = value / 255.0 * keep;
            ui::Color over = Contrast::compositeOver(textColor, ui::Color(component, component, component, 1));
            const double overComponents[3] = { over.red(), over.green(), over.blue() };
            for (int channel = 0; channel < 3; ++channel) {
                pixel[channel][value] = Contrast::relativeLuminance(alone(channel, component));
                text[channel][value] = opaque && value > 0 ? text[channel][0]
                                                           : Contrast::relativeLuminance(alone(channel, overComponents[channel]));
            }
        }
    }

    static ui::Color alone(int channel, double component)
    {
        return ui::Color(channel == 0 ? component : 0, channel == 1 ? component : 0, channel == 2 ? component : 0, 1);
    }
};

// The ratio of the text over each pixel under the frame, the pixels' colours scaled by `keep` (what a
// further veil leaves of them), and the one at the worst 5 %.
double worstRatioScaled(const ui::Image& photo, ui::Rect frame, const ui::Color& text, double keep)
{
    const double scale = photo.pixelWidth() / previewPageSize.width;
    const int left = std::clamp(static_cast<int>(std::floor(frame.minX() * scale)), 0, photo.pixelWidth());
    const int right = std::clamp(static_cast<int>(std::ceil(frame.maxX() * scale)), 0, photo.pixelWidth());
    const int top = std::clamp(static_cast<int>(std::floor(frame.minY() * scale)), 0, photo.pixelHeight());
    const int bottom = std::clamp(static_cast<int>(std::ceil(frame.maxY() * scale)), 0, photo.pixelHeight());
    if (right <= left || bottom <= top)
        return 21;
    const LuminanceTables tables(text, keep);
    std::vector<double> ratios;
    ratios.reserve(static_cast<size_t>(right - left) * (bottom - top));
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = photo.row(y);
        for (int x = left; x < right; ++x) {
            uint32_t p = row[x];
            unsigned r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
            double behind = tables.pixel[0][r] + tables.pixel[1][g] + tables.pixel[2][b];
            double over = tables.text[0][r] + tables.text[1][g] + tables.text[2][b];
            // As Contrast::ratio of the two.
            ratios.push_back((std::max(over, behind) + 0.05) / (std::min(over, behind) + 0.05));
        }
    }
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
