#pragma once

#include "platform/graphics/Color.h"

namespace tintwright {

// Readability of a text colour against what lies behind it, as the WCAG 2 contrast ratio.
class Contrast {
public:
    // Texts below this ratio are hard to read.
    static constexpr double minimumRatio = 4.5;

    // The relative luminance of the colour's sRGB components (alpha is not looked at).
    static double relativeLuminance(const ui::Color& color);
    // (L1 + 0.05) / (L2 + 0.05), the lighter colour's luminance over the darker's: 1 to 21.
    static double ratio(const ui::Color& first, const ui::Color& second);
    // The colour painted over an opaque backdrop, as it shows: an opaque colour.
    static ui::Color compositeOver(const ui::Color& color, const ui::Color& backdrop);

    // Whether a text at this ratio is easy enough to read.
    static bool passes(double ratio) { return ratio >= minimumRatio; }
    // The ratio as it is shown: two decimals, cut rather than rounded, so a failing ratio never reads
    // as 4.50.
    static double shownRatio(double ratio);
};

}
