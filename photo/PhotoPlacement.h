#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Geometry.h"

#include <optional>

namespace tintwright {

// Where a photo lies behind the conversation, as the phone places a wallpaper: scaled to cover the whole
// screen (never showing an edge), zoomed in from there, the focus point at the screen's centre as far as
// the photo's edges allow; then blurred and veiled in black for readability.
struct PhotoPlacement {
    // The screen the placement is for, in points, and the theme image's pixels for it.
    static constexpr ui::Size screenSize { 320, 568 };
    static constexpr double minimumZoom = 1;
    static constexpr double maximumZoom = 4;
    static constexpr double maximumDim = 0.8;
    static constexpr double maximumBlur = 40;

    // 1 just covers the screen; 4 shows a quarter of that width.
    double zoom { minimumZoom };
    // The point of the photo meant to lie at the screen's centre, in fractions of the upright photo's width
    // and height (0.5, 0.5 is the middle).
    ui::Point focus { 0.5, 0.5 };
    // The black veil's opacity, 0 to 0.8.
    double dim { 0 };
    // The blur's radius (a Gaussian's standard deviation) in points of the screen, 0 to 40.
    double blur { 0 };

    // The same placement with every value brought within its range, and the focus moved as little as needed
    // for the photo (of that aspect) to show no edge.
    PhotoPlacement limitedFor(double photoWidth, double photoHeight) const;

    // The part of the photo the screen shows, in the photo's pixels for a picture of that size.
    ui::Rect visibleRect(double photoWidth, double photoHeight) const;

    // Moved as a drag of the given points on the screen moves it: the photo follows the pointer.
    PhotoPlacement panned(ui::Point byPoints, double photoWidth, double photoHeight) const;
    // Zoomed by the factor about a point of the screen (in points), which keeps lying over the same part of
    // the photo as far as the limits allow.
    PhotoPlacement zoomed(double factor, ui::Point aboutPoint, double photoWidth, double photoHeight) const;

    // As Background.json keeps it: {"zoom": 1.5, "focus": [0.5, 0.4], "dim": 0.2, "blur": 8}.
    core::Value toValue() const;
    // Nothing when the value is not such a dictionary or holds a number that is not finite; values out of
    // range are brought within it.
    static std::optional<PhotoPlacement> fromValue(const core::Value& value);

    bool operator==(const PhotoPlacement&) const = default;
};

}
