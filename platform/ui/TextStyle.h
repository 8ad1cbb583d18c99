#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"

namespace ui {

// How a label or a text field sets its text. The phone's default: the system font at 17 points, black,
// from the left.
struct TextStyle {
    Font font { Font::systemFontOfSize(17) };
    Color color { Color::blackColor() };
    TextAlignment alignment { TextAlignment::Left };

    // Adds "textColor", "fontSize" and "textAlignment" to a view's dump.
    void dump(core::Value& object) const;
};

}
