#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <optional>

namespace ui {
class Image;
}

namespace tintwright {

// How a text reads over the photo behind the conversation. A photo is no one colour: the text is measured
// against each pixel under its frame, and the ratio that 95 % of those pixels beat decides, so that a
// bright cloud behind a white timestamp fails even when most of the sky is dark.
class PhotoReadability {
public:
    // The share of the pixels under a text that may read worse than the ratio given for it.
    static constexpr double worstShare = 0.05;
    static constexpr double dimStep = 0.05;

    // The photo as placed on the page (320 x 568 points at the image's scale); the frame in the page's points.
    static double worstRatio(const ui::Image& photo, ui::Rect frame, const ui::Color& text);

    // The least veil, from the current one up in steps of 0.05 to 0.8, under which the text passes over the
    // photo (placed with `currentDim`); none when even the darkest veil is not enough.
    static std::optional<double> dimThatPasses(const ui::Image& photo, ui::Rect frame, const ui::Color& text, double currentDim);
};

}
