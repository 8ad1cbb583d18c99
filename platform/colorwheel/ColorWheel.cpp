/*
 * Keeps a colour selection in two forms, the RGBA colour that is read back and the HSV coordinates
 * that place the marker, and reports changes to the delegate. Touches and arrow keys build new
 * coordinates and go through select, which drops moves that change nothing; the colour, brightness
 * and opacity setters write both forms themselves. Both routes end in selectionDidChange, once the
 * two forms are updated. Separately, updateOnScreen reports when the wheel arrives on screen.
 */
#include "platform/colorwheel/ColorWheel.h"

#include "platform/graphics/ColorHexText.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

constexpr double markerRadius = 7;

double unitComponent(double c)
{
    return std::isnan(c) ? 0 : std::clamp(c, 0.0, 1.0);
}

}

ColorWheel::ColorWheel(Rect frame)
    : View(frame)
{
}

void ColorWheel::setCropToCircle(bool crop)
{
    m_cropToCircle = crop;
    setNeedsDisplay();
}

void ColorWheel::setSelectionColor(Color color)
{
    m_color = Color(unitComponent(color.red()), unitComponent(color.green()), unitComponent(color.blue()),
        unitComponent(color.alpha()));
    // The old coordinates go in so that a grey keeps the previous hue, and black the previous hue
    // and saturation.
    m_hsv = HsvColor::fromColor(m_color, m_hsv);
    selectionDidChange();
}

void ColorWheel::setBrightness(double brightness)
{
    // Hue and saturation stay in m_hsv even at brightness 0, where the colour is black, so raising
    // it again brings them back.
    m_hsv.value = unitComponent(brightness);
    m_color = m_hsv.toColor();
    selectionDidChange();
}

void ColorWheel::setOpacity(double opacity)
{
    // Only alpha changes, so red, green and blue keep the bytes they were set with.
    m_hsv.alpha = unitComponent(opacity);
    m_color = Color(m_color.red(), m_color.green(), m_color.blue(), m_hsv.alpha);
    selectionDidChange();
}

Point ColorWheel::wheelCenter() const
{
    Rect b = bounds();
    return { b.midX(), b.midY() };
}

double ColorWheel::wheelRadius() const
{
    return std::min(bounds().width(), bounds().height()) / 2;
}

Point ColorWheel::selectionPoint() const
{
    Point c = wheelCenter();
    double angle = m_hsv.hue * 2 * std::numbers::pi;
    double distance = m_hsv.saturation * wheelRadius();
    // y grows downwards, hence the minus: hue 0.25 lies straight above the centre.
    return { c.x + std::cos(angle) * distance, c.y - std::sin(angle) * distance };
}

void ColorWheel::selectAt(Point windowPoint)
{
    double radius = wheelRadius();
    if (radius <= 0)
        return;
    Point p = convertFromWindow(windowPoint);
    Point c = wheelCenter();
    double dx = p.x - c.x;
    double dy = p.y - c.y;
    HsvColor hsv = m_hsv;
    hsv.saturation = std::min(std::hypot(dx, dy) / radius, 1.0);
    // At the very centre the angle means nothing: keep the hue.
    if (hsv.saturation > 0)
        hsv.hue = ColorWheelImage::hueAtOffset(dx, dy);
    select(hsv);
}

void ColorWheel::select(HsvColor hsv)
{
    Color color = hsv.toColor();
    // Hue and saturation are compared too, because at brightness 0 the marker can move while the
    // colour stays black. Value and alpha need no check of their own: callers pass a copy of m_hsv
    // with both unchanged.
    if (hsv.hue == m_hsv.hue && hsv.saturation == m_hsv.saturation && color == m_color)
        return;
    m_hsv = hsv;
    m_color = color;
    selectionDidChange();
}

bool ColorWheel::keyPressed(const KeyPress& press)
{
    double steps = press.shift ? 10 : 1;
    HsvColor hsv = m_hsv;
    switch (press.key) {
    case Key::Left:
    case Key::Right: {
        // Right turns the hue up: the point goes anticlockwise, as hues rise round the wheel.
        double hue = hsv.hue + (press.key == Key::Right ? steps : -steps) * hueStep;
        // Subtracting the floor wraps both ways: one step down from 0 gives 359/360.
        hsv.hue = hue - std::floor(hue);
        break;
    }
    case Key::Up:
    case Key::Down:
        hsv.saturation = std::clamp(hsv.saturation + (press.key == Key::Up ? steps : -steps) * saturationStep, 0.0, 1.0);
        break;
    default:
        return false;
    }
    select(hsv);
    return true;
}

void ColorWheel::selectionDidChange()
{
    setNeedsDisplay();
    if (m_delegate)
        m_delegate->colorPickerDidChangeSelection(*this);
}

void ColorWheel::updateOnScreen()
{
    Window* w = window();
    bool onScreen = w && w->isKeyWindow() && !frame().isEmpty();
    // Only a change of state counts; leaving the screen clears the flag, so the next arrival
    // reports again.
    if (onScreen == m_onScreen)
        return;
    // Stored before the delegate is called, so that a setFrame made from the callback doesn't
    // report the same arrival twice.
    m_onScreen = onScreen;
    if (onScreen && m_delegate)
        m_delegate->colorPickerDidChangeSelection(*this);
}

void ColorWheel::setFrame(Rect frame)
{
    View::setFrame(frame);
    updateOnScreen();
}

void ColorWheel::layoutSubviews()
{
    updateOnScreen();
}

void ColorWheel::didMoveToWindow()
{
    updateOnScreen();
}

void ColorWheel::draw(GraphicsContext& context)
{
    Rect b = bounds();
    if (b.isEmpty())
        return;
    auto picture = m_image.image(b.size, context.scale(), m_hsv.value, m_cropToCircle);
    if (picture)
        context.drawImage(*picture, b);

    // The marker: a white ring with a dark edge, visible over light and dark colours alike.
    Path ring;
    ring.addCircle(selectionPoint(), markerRadius);
    context.stroke(ring, Color(0, 0, 0, 0.6), { 3.5 });
    context.stroke(ring, Color::whiteColor(), { 1.5 });
}

Rect ColorWheel::inkBounds() const
{
    // The marker's ring and its stroke, with a pixel to spare for antialiasing.
    constexpr double reach = markerRadius + 3;
    // The outer edge of the dark stroke is 7 + 1.75 = 8.75 points out, within the reach of 10.
    Rect b = bounds();
    Point p = selectionPoint();
    return b.unionWith(Rect(p.x - reach, p.y - reach, 2 * reach, 2 * reach));
}

void ColorWheel::touchesBegan(const Touch& touch)
{
    selectAt(touch.locationInWindow);
}

void ColorWheel::touchesMoved(const Touch& touch)
{
    selectAt(touch.locationInWindow);
}

void ColorWheel::touchesEnded(const Touch&) { }

// Nothing is rolled back: the selection has already moved with the touch and been reported.
void ColorWheel::touchesCancelled(const Touch&) { }

void ColorWheel::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    object["selectionColor"] = hexTextForColor(m_color);
}

}
