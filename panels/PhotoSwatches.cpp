/*
 * Lays out a row of colour swatches after a label and turns a click or a key into a call of
 * `onChoose`. Drawing, hit testing and the focus ring take their rectangles from the same
 * function, so what is seen, clicked and ringed agrees. The mouse and the keyboard each keep an
 * index into the colours: one lives from the start of a touch to its end, the other stays between
 * key presses. Replacing the colours therefore has to bring both back into line with the new row.
 */
#include "panels/PhotoSwatches.h"

#include "platform/graphics/ColorHexText.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Event.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace tintwright {

namespace {

// A pale edge, so that a swatch as dark as the bar under it still shows where it is.
const ui::Color edgeColor { 1, 1, 1, 0.6 };
constexpr double edgeWidth = 1;
constexpr double swatchRadius = 4;

}

PhotoSwatches::PhotoSwatches(std::string title)
    : m_label(std::make_shared<ui::Label>())
{
    m_label->setText(std::move(title));
    m_label->setFont(ui::Font::systemFontOfSize(11));
    m_label->setTextColor(ui::Color::whiteColor());
    addSubview(m_label);
}

void PhotoSwatches::setColors(std::vector<ui::Color> colors)
{
    if (colors == m_colors)
        return;
    m_colors = std::move(colors);
    // A touch under way was on a swatch of the old row; forgetting it keeps its end from choosing
    // a colour nobody pressed.
    m_pressed.reset();
    if (m_focused >= m_colors.size())
        m_focused = 0;
    setNeedsDisplay();
}

ui::Rect PhotoSwatches::swatchFrame(std::size_t index) const
{
    double y = (bounds().height() - swatchSide) / 2;
    // Each step is 26 wide, a side of 20 and a gap of 6: index 2 starts at 40 + 2 * 26 = 92. In a
    // view 28 high, y is 4.
    return ui::Rect(labelWidth + index * (swatchSide + spacing), y, swatchSide, swatchSide);
}

void PhotoSwatches::layoutSubviews()
{
    m_label->setFrame(ui::Rect(0, 0, labelWidth, bounds().height()));
}

void PhotoSwatches::draw(ui::GraphicsContext& context)
{
    for (std::size_t index = 0; index < m_colors.size(); ++index) {
        ui::Rect frame = swatchFrame(index);
        context.fillRoundedRect(frame, swatchRadius, edgeColor);
        ui::Rect inside(frame.x() + edgeWidth, frame.y() + edgeWidth, frame.width() - 2 * edgeWidth, frame.height() - 2 * edgeWidth);
        // One less in radius, 3 inside 4, keeps the edge equally wide around the corners.
        context.fillRoundedRect(inside, swatchRadius - edgeWidth, m_colors[index]);
    }
}

std::optional<std::size_t> PhotoSwatches::swatchAt(ui::Point inWindow) const
{
    ui::Point point = convertFromWindow(inWindow);
    for (std::size_t index = 0; index < m_colors.size(); ++index) {
        if (swatchFrame(index).contains(point))
            return index;
    }
    return std::nullopt;
}

void PhotoSwatches::touchesBegan(const ui::Touch& touch)
{
    m_pressed = swatchAt(touch.locationInWindow);
}

void PhotoSwatches::touchesEnded(const ui::Touch& touch)
{
    auto pressed = m_pressed;
    m_pressed.reset();
    // A touch that ends off the row gives no index, which never equals the pressed one, so sliding
    // away calls the click off.
    if (pressed && swatchAt(touch.locationInWindow) == pressed)
        choose(*pressed);
}

void PhotoSwatches::touchesCancelled(const ui::Touch&)
{
    m_pressed.reset();
}

void PhotoSwatches::choose(std::size_t index)
{
    m_focused = index;
    if (onChoose)
        onChoose(m_colors[index]);
}

void PhotoSwatches::didReceiveKeyboardFocus(bool forward)
{
    if (!m_colors.empty())
        m_focused = forward ? 0 : m_colors.size() - 1;
    setNeedsDisplay();
}

bool PhotoSwatches::keyPressed(const ui::KeyPress& press)
{
    if (m_colors.empty())
        return false;
    switch (press.key) {
    case ui::Key::Left:
        // The index is unsigned: going below 0 would wrap to a huge number.
        m_focused = m_focused == 0 ? 0 : m_focused - 1;
        break;
    case ui::Key::Right:
        m_focused = std::min(m_focused + 1, m_colors.size() - 1);
        break;
    case ui::Key::Return:
    case ui::Key::Space:
        choose(m_focused);
        return true;
    default:
        return false;
    }
    setNeedsDisplay();
    return true;
}

ui::Rect PhotoSwatches::focusRingRect() const
{
    return m_colors.empty() ? bounds() : swatchFrame(m_focused);
}

void PhotoSwatches::dumpProperties(core::Value& object) const
{
    ui::View::dumpProperties(object);
    core::Value swatches = core::Value::array();
    for (const auto& color : m_colors)
        swatches.push_back(ui::hexTextForColor(color));
    object["swatches"] = std::move(swatches);
}

}
