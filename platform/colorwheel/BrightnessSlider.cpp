/*
 * Ties a slider to the wheel's brightness, so the base class can drag and draw it without knowing
 * which component it moves.
 */
#include "platform/colorwheel/BrightnessSlider.h"

#include "platform/colorwheel/ColorWheel.h"
#include "platform/colorwheel/HsvColor.h"
#include "platform/graphics/GraphicsContext.h"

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
        // Only hue and saturation are used, so the right end shows the colour at full value: a
        // selection of (0.5, 0, 0) gives hue 0, saturation 1 and a pure red end.
        HsvColor full = HsvColor::fromColor(wheel->selectionColor(), {});
        hueSaturationToRgb(full.hue, full.saturation, r, g, b);
    }
    context.fill(Path().addRect(track),
        LinearGradient { { track.minX(), 0 }, { track.maxX(), 0 }, { { 0, Color::blackColor() }, { 1, Color(r, g, b, 1) } } });
}

}
