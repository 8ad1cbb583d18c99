#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/TextLayout.h"

#include <optional>

namespace ui {

class View;

// The view tree as the dump shows it: one object per view with its properties, and "children" back to
// front, hosted layers first (marked "hostedLayer": true), then the subviews.
core::Value dumpViewTree(const View& root);

// The dump's forms of values: [x, y, w, h] (null for the null rectangle); "#RRGGBBAA" with components
// times 255, truncated, "pattern:<image name>" for a pattern colour, null for no colour; "left",
// "center" or "right" for a text alignment.
core::Value dumpRect(Rect rect);
core::Value dumpColor(const std::optional<Color>& color);
core::Value dumpTextAlignment(TextAlignment alignment);

}
