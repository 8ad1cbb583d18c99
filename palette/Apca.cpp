/*
 * Computes a signed contrast from two luminances, with different exponents for dark text on light
 * and for light text on dark. Alpha plays no part, so translucent colours have to be composited
 * beforehand.
 */
#include "palette/Apca.h"

#include <algorithm>
#include <cmath>

namespace tintwright {

namespace {

// APCA's screen luminance: a plain 2.4 power per component, then a soft clamp near black (flare).
double screenLuminance(const ui::Color& color)
{
    // Clamping also keeps pow from getting a negative base, which would give NaN.
    auto channel = [](double component) { return std::pow(std::clamp(component, 0.0, 1.0), 2.4); };
    double y = 0.2126729 * channel(color.red()) + 0.7151522 * channel(color.green()) + 0.0721750 * channel(color.blue());
    constexpr double blackThreshold = 0.022;
    constexpr double blackClamp = 1.414;
    // Black comes out at about 0.0045 instead of 0.
    return y < blackThreshold ? y + std::pow(blackThreshold - y, blackClamp) : y;
}

}

double Apca::lightnessContrast(const ui::Color& text, const ui::Color& background)
{
    double textY = screenLuminance(text);
    double backgroundY = screenLuminance(background);
    if (std::abs(backgroundY - textY) < 0.0005)
        return 0;
    constexpr double scale = 1.14;
    constexpr double lowClip = 0.1;
    constexpr double lowOffset = 0.027;
    if (backgroundY > textY) {
        double contrast = (std::pow(backgroundY, 0.56) - std::pow(textY, 0.57)) * scale;
        // Black on white: (1 - 0.046) * 1.14 is about 1.087, less 0.027 gives Lc 106. Just above
        // the clip the result starts at 7.3, so nothing between 0 and that is returned.
        return contrast < lowClip ? 0 : (contrast - lowOffset) * 100;
    }
    double contrast = (std::pow(backgroundY, 0.65) - std::pow(textY, 0.62)) * scale;
    return contrast > -lowClip ? 0 : (contrast + lowOffset) * 100;
}

}
