/*
 * Strokes a ring in the accent colour whose outer edge lies on the given rectangle.
 */
#include "platform/ui/FocusRing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace ui {

const Color FocusRing::accentColor { 0x35 / 255.0, 0x84 / 255.0, 0xE4 / 255.0, 1 };

void FocusRing::draw(cairo_t* cairo, Rect rect, double cornerRadius)
{
    // Cairo centres a stroke on its path, so the path runs half the line width inside: a 100 x 40
    // rectangle gets a 98 x 38 path starting 1 point in.
    double inset = width / 2;
    double w = rect.width() - width;
    double h = rect.height() - width;
    if (w <= 0 || h <= 0)
        return;
    double x = rect.x() + inset;
    double y = rect.y() + inset;
    // The radius loses the same inset, so a corner of 8 is stroked along a radius of 7.
    double r = std::clamp(cornerRadius - inset, 0.0, std::min(w, h) / 2);
    cairo_save(cairo);
    cairo_new_path(cairo);
    if (r <= 0) {
        cairo_rectangle(cairo, x, y, w, h);
    } else {
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, x + w - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cairo, x + w - r, y + h - r, r, 0, M_PI / 2);
        cairo_arc(cairo, x + r, y + h - r, r, M_PI / 2, M_PI);
        cairo_arc(cairo, x + r, y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cairo);
    }
    cairo_set_source_rgba(cairo, accentColor.red(), accentColor.green(), accentColor.blue(), accentColor.alpha());
    cairo_set_line_width(cairo, width);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

}
