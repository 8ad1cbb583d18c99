/*
 * Ties the generic slider to a wheel's brightness: the base class handles touches and the thumb,
 * and calls in here to read the component, write it and paint the track. A write goes to
 * setBrightness, whose report to the wheel's delegate runs before it returns.
 */
#include "platform/colorwheel/BrightnessSlider.h"

#include "platform/colorwheel/ColorWheel.h"
#include "platform/colorwheel/HsvColor.h"
#include "platform/graphics/GraphicsContext.h"

#include <cairo.h>

namespace ui {

BrightnessSlider::BrightnessSlider(Rect frame)
    : ColorSlider(frame)
{
}

double BrightnessSlider::componentOf(const ColorWheel& wheel) const
{
    return wheel.brightness();
}

void BrightnessSlider::setComponentOf(ColorWheel& wheel, double value) const
{
    wheel.setBrightness(value);
}

void BrightnessSlider::drawTrack(GraphicsContext& context, Rect track, const ColorWheel* wheel) const
{
    // Without a wheel the track is a plain grey ramp.
    double r = 1, g = 1, b = 1;
    if (wheel) {
        // Only hue and saturation are used, so a dark selection still gets its full-brightness
        // colour at the right end.
        HsvColor full = HsvColor::fromColor(wheel->selectionColor(), {});
        hueSaturationToRgb(full.hue, full.saturation, r, g, b);
    }
    cairo_t* cr = context.cairo();
    cairo_pattern_t* ramp = cairo_pattern_create_linear(track.minX(), 0, track.maxX(), 0);
    cairo_pattern_add_color_stop_rgb(ramp, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgb(ramp, 1, r, g, b);
    cairo_set_source(cr, ramp);
    cairo_rectangle(cr, track.x(), track.y(), track.width(), track.height());
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
}

}
