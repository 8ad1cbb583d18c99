#pragma once

#include "platform/graphics/Color.h"

namespace tintwright {

// APCA's lightness contrast Lc of a text over its background (the APCA-W3 0.0.98G-4g constants):
// about -108 to 106, positive for dark text on a light background, negative for light on dark,
// 0 for pairs too close to tell apart. Shown as advice beside the WCAG 2 ratio, which stays the gate.
class Apca {
public:
    static double lightnessContrast(const ui::Color& text, const ui::Color& background);
};

}
