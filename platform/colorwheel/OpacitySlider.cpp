/*
 * Shows and edits a wheel's opacity through the hooks of ColorSlider. The track is painted back to
 * front: white, grey checker cells, then a colour ramp whose rising alpha hides the cells. Without
 * a wheel the ramp is black.
 */
#include "platform/colorwheel/OpacitySlider.h"

#include "platform/colorwheel/ColorWheel.h"
#include "platform/graphics/GraphicsContext.h"

#include <cairo.h>

#include <cmath>

namespace ui {

namespace {

constexpr double checkerSize = 4;

}

OpacitySlider::OpacitySlider(Rect frame)
    : ColorSlider(frame)
{
}

double OpacitySlider::componentOf(const ColorWheel& wheel) const
{
    return wheel.opacity();
}

void OpacitySlider::setComponentOf(ColorWheel& wheel, double value) const
{
    wheel.setOpacity(value);
}

void OpacitySlider::drawTrack(GraphicsContext& context, Rect track, const ColorWheel* wheel) const
{
    cairo_t* cr = context.cairo();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, track.x(), track.y(), track.width(), track.height());
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    // Rounding up covers a partial last cell: a width of 10 gives 3 columns.
    int columns = static_cast<int>(std::ceil(track.width() / checkerSize));
    int rows = static_cast<int>(std::ceil(track.height() / checkerSize));
    for (int row = 0; row < rows; ++row) {
        for (int column = row % 2; column < columns; column += 2)
            cairo_rectangle(cr, track.x() + column * checkerSize, track.y() + row * checkerSize, checkerSize, checkerSize);
    }
    cairo_fill(cr);

    Color c = wheel ? wheel->selectionColor() : Color::blackColor();
    cairo_pattern_t* ramp = cairo_pattern_create_linear(track.minX(), 0, track.maxX(), 0);
    // Both stops share one colour and differ in alpha alone; the selection's own alpha is not
    // used.
    cairo_pattern_add_color_stop_rgba(ramp, 0, c.red(), c.green(), c.blue(), 0);
    cairo_pattern_add_color_stop_rgba(ramp, 1, c.red(), c.green(), c.blue(), 1);
    cairo_set_source(cr, ramp);
    cairo_rectangle(cr, track.x(), track.y(), track.width(), track.height());
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops just the local one.
    cairo_pattern_destroy(ramp);
}

}
