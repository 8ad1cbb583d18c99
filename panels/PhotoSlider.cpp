/*
 * A slider whose touches and keys meet in `slideToValue`, which stores through `setValue` and
 * reports a real change. Code that calls `setValue` directly moves the knob silently. Drawing and
 * touch handling share `track()`, so the knob lands under the finger.
 */
#include "panels/PhotoSlider.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Event.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace tintwright {

namespace {

constexpr double knobRadius = 7;
const ui::Color trackColor { 1, 1, 1, 0.6 };
const ui::Color knobColor { 1, 1, 1, 1 };

}

// The maximum must lie above the minimum, because `draw` divides by their difference.
PhotoSlider::PhotoSlider(std::string title, double minimum, double maximum)
    : m_label(std::make_shared<ui::Label>())
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_value(minimum)
{
    m_label->setText(std::move(title));
    m_label->setFont(ui::Font::systemFontOfSize(11));
    m_label->setTextColor(ui::Color::whiteColor());
    addSubview(m_label);
}

void PhotoSlider::setValue(double value)
{
    // Clamped before the comparison, so pushing past an end neither changes the value nor redraws.
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    m_value = value;
    setNeedsDisplay();
}

ui::Rect PhotoSlider::track() const
{
    ui::Rect bounds = this->bounds();
    double left = labelWidth + knobRadius;
    // A knob radius is left free at both ends so the knob stays within the view: at 200 points
    // wide the track runs from 41 to 193. The floor of 1 keeps `slideTo` from dividing by zero in
    // a narrow view.
    return ui::Rect(left, bounds.height() / 2 - 1, std::max(1.0, bounds.width() - left - knobRadius), 2);
}

void PhotoSlider::layoutSubviews()
{
    m_label->setFrame(ui::Rect(0, 0, labelWidth, bounds().height()));
}

void PhotoSlider::draw(ui::GraphicsContext& context)
{
    ui::Rect line = track();
    context.fillRect(line, trackColor);
    // On that track, 0.25 in a range of 0 to 1 puts the knob's centre at 41 + 38 = 79.
    double x = line.x() + (m_value - m_minimum) / (m_maximum - m_minimum) * line.width();
    context.fillRoundedRect(ui::Rect(x - knobRadius, line.midY() - knobRadius, 2 * knobRadius, 2 * knobRadius), knobRadius, knobColor);
}

void PhotoSlider::touchesBegan(const ui::Touch& touch)
{
    slideTo(touch);
}

void PhotoSlider::touchesMoved(const ui::Touch& touch)
{
    slideTo(touch);
}

void PhotoSlider::slideTo(const ui::Touch& touch)
{
    ui::Rect line = track();
    // The reverse of the mapping in `draw`; clamping lets a drag run past either end and hold the
    // knob there.
    double fraction = std::clamp((convertFromWindow(touch.locationInWindow).x - line.x()) / line.width(), 0.0, 1.0);
    slideToValue(m_minimum + fraction * (m_maximum - m_minimum));
}

void PhotoSlider::slideToValue(double value)
{
    double before = m_value;
    setValue(value);
    // Compares the stored value, not the one asked for, so a move stopped by the range's end is
    // not reported.
    if (m_value != before && onChange)
        onChange(m_value);
}

// Other keys return false, as not handled. An arrow returns true even at the end of the range,
// where nothing moves.
bool PhotoSlider::keyPressed(const ui::KeyPress& press)
{
    if (press.key != ui::Key::Left && press.key != ui::Key::Right)
        return false;
    // For a range of 0 to 1 this is 0.01, or 0.1 with Shift.
    double step = (m_maximum - m_minimum) * (press.shift ? 0.1 : 0.01);
    slideToValue(m_value + (press.key == ui::Key::Left ? -step : step));
    return true;
}

void PhotoSlider::dumpProperties(core::Value& object) const
{
    ui::View::dumpProperties(object);
    object["value"] = m_value;
}

}
