#include "platform/ui/Label.h"

#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

namespace ui {

Label::Label(Rect frame)
    : View(frame)
{
    // As on the phone, a label lets touches through to the view it lies on.
    setUserInteractionEnabled(false);
}

Label::~Label() = default;

void Label::setText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    setNeedsDisplay();
}

void Label::setFont(Font font)
{
    m_style.font = font;
    setNeedsDisplay();
}

void Label::setTextColor(Color color)
{
    m_style.color = std::move(color);
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    m_style.alignment = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines)
{
    m_numberOfLines = std::max(0, lines);
    setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    m_lineBreakMode = mode;
    setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSizeToFitWidth = adjusts;
    setNeedsDisplay();
}

TextLayout& Label::layout() const
{
    if (!m_layout)
        m_layout = std::make_unique<TextLayout>();
    return *m_layout;
}

double Label::displayedFontSize() const
{
    double width = bounds().width();
    if (!m_adjustsFontSizeToFitWidth || m_numberOfLines != 1 || m_text.empty() || width <= 0)
        return m_style.font.pointSize;
    if (m_fitted && m_fitted->text == m_text && m_fitted->font == m_style.font && m_fitted->width == width)
        return m_fitted->fontSize;

    TextLayout& text = layout();
    text.setText(m_text);
    text.setMaximumLines(1);
    text.setWidth(-1);
    double minimum = m_style.font.pointSize / 2;
    double size = m_style.font.pointSize;
    // Text width grows about in proportion to the font size; a few corrections absorb what does not.
    for (int attempt = 0; attempt < 4; ++attempt) {
        text.setFont(Font { size, m_style.font.bold });
        double natural = text.size().width;
        if (natural <= width || size <= minimum)
            break;
        size = std::max(minimum, std::min(size - 0.25, size * width / natural));
    }
    m_fitted = FittedSize { m_text, m_style.font, width, size };
    return size;
}

Size Label::sizeThatFits(Size size) const
{
    TextLayout measure;
    measure.setText(m_text);
    measure.setFont(m_style.font);
    measure.setMaximumLines(m_numberOfLines);
    measure.setTruncatesTail(m_lineBreakMode == LineBreakMode::TailTruncation);
    measure.setWidth(size.width > 0 ? size.width : -1);
    return measure.size();
}

TextLayout& Label::preparedLayout() const
{
    double fontSize = displayedFontSize();
    TextLayout& text = layout();
    text.setText(m_text);
    text.setFont(Font { fontSize, m_style.font.bold });
    text.setAlignment(m_style.alignment);
    text.setMaximumLines(m_numberOfLines);
    text.setTruncatesTail(m_lineBreakMode == LineBreakMode::TailTruncation);
    text.setWidth(bounds().width());
    // Lines that do not fit the label's height are not shown, so the text never spills onto its
    // neighbours; a single line stays as it is, whatever the height.
    text.setMaximumHeight(m_numberOfLines == 1 ? -1 : bounds().height());
    return text;
}

void Label::draw(GraphicsContext& context)
{
    if (m_text.empty())
        return;
    Rect area = bounds();
    // The phone centres a label's text vertically in its bounds.
    preparedLayout().drawVerticallyCentered(context.cairo(), area.x(), area.midY(), m_style.color);
}

Rect Label::inkBounds() const
{
    Rect area = bounds();
    if (m_text.empty())
        return area;
    Size size = preparedLayout().size();
    // Text taller than the label spills over both edges; glyphs reach a little past their line's box.
    constexpr double overhang = 2;
    double wider = std::max(0.0, size.width - area.width());
    return area.unionWith(Rect(area.x() - wider - overhang, area.midY() - size.height / 2 - overhang,
        area.width() + 2 * (wider + overhang), size.height + 2 * overhang));
}

void Label::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    object["text"] = m_text;
    m_style.dump(object);
    object["bold"] = m_style.font.bold;
    object["numberOfLines"] = m_numberOfLines;
}

}
