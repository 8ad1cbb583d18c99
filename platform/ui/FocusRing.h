#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

typedef struct _cairo cairo_t;

namespace ui {

// The ring that shows which control has the keyboard focus: 2 points wide in the desktop side's accent
// colour, drawn just inside the focused rectangle so that it needs no room beyond the view and is
// clipped as the view is.
class FocusRing {
public:
    static const Color accentColor;
    static constexpr double width = 2;

    // Strokes the ring inside `rect` (user space of the context), its corners rounded by `cornerRadius`.
    static void draw(cairo_t* cairo, Rect rect, double cornerRadius);
};

}
