/*
 * Turns an OKLCH colour into a displayable one, reducing chroma only if clipping alone would
 * change it too visibly. Colours in gamut, or close enough once clipped, return early; the rest go
 * through a search between grey and the original chroma.
 */
#include "palette/GamutMapping.h"

#include <algorithm>

namespace tintwright {

namespace {

LinearRgb clipped(const LinearRgb& color)
{
    return { std::clamp(color.red, 0.0, 1.0), std::clamp(color.green, 0.0, 1.0), std::clamp(color.blue, 0.0, 1.0) };
}

}

ui::Color GamutMapping::toSrgb(const OkLch& origin, double alpha)
{
    if (origin.lightness >= 1)
        return ui::Color(1, 1, 1, alpha);
    if (origin.lightness <= 0)
        return ui::Color(0, 0, 0, alpha);
    LinearRgb linear = origin.toOkLab().toLinear();
    if (linear.inGamut())
        return linear.toColor(alpha);

    // The binary search of the CSS Color 4 algorithm, on chroma.
    constexpr double epsilon = 0.0001;
    OkLch current = origin;
    LinearRgb clip = clipped(linear);
    if (OkLab::fromLinear(clip).distance(current.toOkLab()) < justNoticeable)
        return clip.toColor(alpha);
    double low = 0;
    double high = origin.chroma;
    // True while low is a chroma known to be in gamut. Once a clipped candidate is close enough to
    // become low, the gamut test is skipped and only the clipping error steers the search.
    bool lowInGamut = true;
    // Each pass halves the interval: a chroma of 0.2 takes at most 11 passes to get under 0.0001.
    while (high - low > epsilon) {
        current.chroma = (low + high) / 2;
        LinearRgb candidate = current.toOkLab().toLinear();
        if (lowInGamut && candidate.inGamut()) {
            low = current.chroma;
            continue;
        }
        clip = clipped(candidate);
        double error = OkLab::fromLinear(clip).distance(current.toOkLab());
        if (error < justNoticeable) {
            // Just under the threshold there is no more chroma worth gaining, so this clipped
            // colour is the answer.
            if (justNoticeable - error < epsilon)
                break;
            lowInGamut = false;
            low = current.chroma;
        } else {
            high = current.chroma;
        }
    }
    // Every step so far was inside the gamut: the last one inside is the answer.
    if (lowInGamut)
        return OkLch { origin.lightness, low, origin.hue }.toOkLab().toLinear().toColor(alpha);
    return clip.toColor(alpha);
}

}
