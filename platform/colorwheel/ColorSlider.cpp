/*
 * Turns touches and arrow keys into a value from 0 to 1 and passes it to the linked wheel. Both
 * inputs end in slideTo, which stores the value, updates the wheel and then sends ValueChanged;
 * setValue only stores and redraws. Drawing and touch tracking share trackMinX and trackMaxX, so
 * the thumb's position and the touch agree.
 */
#include "platform/colorwheel/ColorSlider.h"

#include "platform/colorwheel/ColorWheel.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double trackHeight = 8;

}

ColorSlider::ColorSlider(Rect frame)
    : Control(frame)
{
}

void ColorSlider::setColorWheel(ColorWheel* wheel)
{
    // A wheel not yet held by a shared_ptr yields an empty link, though its component is still
    // taken as the value below.
    m_wheel = wheel ? wheel->weak_from_this() : std::weak_ptr<View>();
    if (wheel)
        setValue(componentOf(*wheel));
    setNeedsDisplay();
}

ColorWheel* ColorSlider::colorWheel() const
{
    return static_cast<ColorWheel*>(m_wheel.lock().get());
}

void ColorSlider::setValue(double value)
{
    // clamp alone would let NaN through.
    m_value = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
    setNeedsDisplay();
}

double ColorSlider::thumbRadius() const
{
    return std::max(0.0, std::min(12.0, bounds().height() / 2 - 1));
}

double ColorSlider::trackMinX() const
{
    return bounds().minX() + thumbRadius();
}

double ColorSlider::trackMaxX() const
{
    return std::max(trackMinX(), bounds().maxX() - thumbRadius());
}

void ColorSlider::trackTo(Point windowPoint)
{
    double span = trackMaxX() - trackMinX();
    if (span <= 0)
        return;
    slideTo((convertFromWindow(windowPoint).x - trackMinX()) / span);
}

void ColorSlider::slideTo(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    // A drag past either end clamps to the same value, so it reports once and not on each move.
    if (value == m_value)
        return;
    // Stored first because the wheel calls its delegate during setComponentOf, and a delegate
    // reading this slider then gets the new value.
    setValue(value);
    if (ColorWheel* wheel = colorWheel())
        setComponentOf(*wheel, value);
    sendActionsForControlEvent(ControlEvent::ValueChanged);
}

void ColorSlider::touchesBegan(const Touch& touch)
{
    Control::touchesBegan(touch);
    trackTo(touch.locationInWindow);
}

void ColorSlider::touchesMoved(const Touch& touch)
{
    Control::touchesMoved(touch);
    trackTo(touch.locationInWindow);
}

bool ColorSlider::keyPressed(const KeyPress& press)
{
    if (press.key != Key::Left && press.key != Key::Right)
        return false;
    double step = (press.shift ? 10 : 1) / 100.0;
    if (isEnabled())
        slideTo(m_value + (press.key == Key::Left ? -step : step));
    return true;
}

void ColorSlider::draw(GraphicsContext& context)
{
    Rect b = bounds();
    if (b.isEmpty())
        return;
    // Reaches half the track height past the thumb's travel on both sides, which centres the
    // rounded caps on trackMinX and trackMaxX.
    Rect track(b.minX() + thumbRadius() - trackHeight / 2, b.midY() - trackHeight / 2,
        std::max(0.0, b.width() - 2 * thumbRadius() + trackHeight), trackHeight);
    Path trackShape;
    trackShape.addRoundedRect(track, trackHeight / 2);
    {
        // The clip ends with this block; otherwise it would cut off the outer half of the outline
        // stroked next.
        GraphicsContext::ClipScope clip(context, trackShape);
        drawTrack(context, track, colorWheel());
    }
    context.stroke(trackShape, Color(0, 0, 0, 0.25));

    double x = trackMinX() + m_value * (trackMaxX() - trackMinX());
    Path thumb;
    thumb.addCircle({ x, b.midY() }, thumbRadius() - 0.5);
    context.fill(thumb, Color::whiteColor());
    context.stroke(thumb, Color(0, 0, 0, 0.3));
}

void ColorSlider::dumpProperties(core::Value& object) const
{
    Control::dumpProperties(object);
    object["value"] = m_value;
}

}
