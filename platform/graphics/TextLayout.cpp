/*
 * Lays out and draws one paragraph through a Pango layout that is made on first use and then kept.
 * Text, font and alignment go straight to an existing layout, while the settings that decide where
 * lines break only mark it stale, and layout() works the lines out again before the next use. That
 * step also settles m_shownLines, the line limit that size, isTruncated and draw rely on, so each
 * of them calls layout() before linesCutOff().
 */
#include "platform/graphics/TextLayout.h"

#include "platform/core/Handle.h"
#include "platform/graphics/FontDescription.h"
#include "platform/graphics/FontSetup.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace ui {

namespace {

// One Pango context per thread (Pango's cairo font maps are per thread).
PangoContext* threadContext()
{
    thread_local core::Handle<PangoContext, g_object_unref> context(FontSetup::createThreadContext());
    return context.get();
}

double toPoints(int pangoUnits)
{
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

}

TextLayout::TextLayout() = default;

TextLayout::~TextLayout()
{
    if (m_layout)
        g_object_unref(m_layout);
}

PangoLayout* TextLayout::layout() const
{
    if (m_layout) {
        if (m_lineBreakingStale)
            applyLineBreaking();
        return m_layout;
    }
    // The layout keeps the context of the thread that first asks for it. Line breaking comes last
    // because a bounded height is measured in wrapped lines, which needs the text and font in
    // place.
    m_layout = pango_layout_new(threadContext());
    pango_layout_set_text(m_layout, m_text.c_str(), static_cast<int>(m_text.size()));
    applyFont();
    applyAlignment();
    applyLineBreaking();
    return m_layout;
}

void TextLayout::setText(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (m_layout)
        pango_layout_set_text(m_layout, m_text.c_str(), static_cast<int>(m_text.size()));
    // How many lines fit a height depends on the text, so the limit must be worked out again. With
    // no height set the limit is just the maximum lines, and Pango wraps the new text by itself.
    if (m_maximumHeight >= 0)
        m_lineBreakingStale = true;
}

void TextLayout::setFont(const Font& font)
{
    if (font == m_font)
        return;
    m_font = font;
    applyFont();
    if (m_maximumHeight >= 0)
        m_lineBreakingStale = true;
}

void TextLayout::setAlignment(TextAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    applyAlignment();
}

void TextLayout::setWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    m_lineBreakingStale = true;
}

void TextLayout::setMaximumLines(int lines)
{
    if (lines == m_maximumLines)
        return;
    m_maximumLines = lines;
    m_lineBreakingStale = true;
}

void TextLayout::setMaximumHeight(double height)
{
    if (height == m_maximumHeight)
        return;
    m_maximumHeight = height;
    m_lineBreakingStale = true;
}

void TextLayout::setTruncatesTail(bool truncates)
{
    if (truncates == m_truncatesTail)
        return;
    m_truncatesTail = truncates;
    m_lineBreakingStale = true;
}

// Each apply function brings the Pango layout, once made, up to the setting.

void TextLayout::applyFont() const
{
    if (!m_layout)
        return;
    core::Handle<PangoFontDescription, pango_font_description_free> description(newFontDescription(m_font));
    pango_layout_set_font_description(m_layout, description.get());
}

void TextLayout::applyAlignment() const
{
    if (!m_layout)
        return;
    PangoAlignment pango = PANGO_ALIGN_LEFT;
    if (m_alignment == TextAlignment::Center)
        pango = PANGO_ALIGN_CENTER;
    else if (m_alignment == TextAlignment::Right)
        pango = PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(m_layout, pango);
}

void TextLayout::applyLineBreaking() const
{
    if (!m_layout)
        return;
    m_lineBreakingStale = false;
    bool bounded = m_width >= 0;
    pango_layout_set_width(m_layout, bounded ? static_cast<int>(m_width * PANGO_SCALE) : -1);
    pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
    m_shownLines = m_maximumLines;
    if (bounded && m_maximumHeight >= 0) {
        // Measured with every line wrapped and none limited.
        pango_layout_set_ellipsize(m_layout, PANGO_ELLIPSIZE_NONE);
        pango_layout_set_height(m_layout, -1);
        int fitting = linesWithinHeight();
        bool overflows = fitting < pango_layout_get_line_count(m_layout);
        // With a maximum of 5 lines, text that wraps to 8 and room for 3, the limit becomes 3;
        // with a maximum of 2 it stays 2. Room for none still shows one line.
        if (overflows && (m_shownLines == 0 || fitting < m_shownLines))
            m_shownLines = std::max(1, fitting);
    }
    // With no line limit this must stay off, as Pango takes an ellipsized layout of height -1 to
    // mean one line per paragraph.
    bool ellipsize = bounded && m_truncatesTail && m_shownLines > 0;
    pango_layout_set_ellipsize(m_layout, ellipsize ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
    // A negative height is a number of lines, honoured when ellipsizing.
    pango_layout_set_height(m_layout, ellipsize ? -m_shownLines : -1);
}

int TextLayout::linesWithinHeight() const
{
    // Line boxes are measured in Pango units; a quarter point absorbs a height rounded from them.
    const int limit = static_cast<int>((m_maximumHeight + 0.25) * PANGO_SCALE);
    int fitting = 0;
    core::Handle<PangoLayoutIter, pango_layout_iter_free> iter(pango_layout_get_iter(m_layout));
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter.get(), nullptr, &logical);
        if (logical.y + logical.height > limit)
            break;
        ++fitting;
    } while (pango_layout_iter_next_line(iter.get()));
    return fitting;
}

bool TextLayout::linesCutOff() const
{
    // Pango limits the lines only when it ellipsizes; otherwise the lines past the limit are cut off.
    return m_shownLines > 0 && pango_layout_get_line_count(m_layout) > m_shownLines;
}

Size TextLayout::size() const
{
    if (m_text.empty())
        return Size {};
    PangoLayout* pango = layout();
    if (!linesCutOff()) {
        PangoRectangle logical;
        pango_layout_get_extents(pango, nullptr, &logical);
        return Size { toPoints(logical.width), toPoints(logical.height) };
    }
    // The extent of the lines shown.
    int width = 0, bottom = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(pango);
    // linesCutOff() has shown that there are more lines than this, so the iterator cannot run out.
    for (int line = 0; line < m_shownLines; ++line) {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        width = std::max(width, logical.width);
        bottom = logical.y + logical.height;
        pango_layout_iter_next_line(iter);
    }
    pango_layout_iter_free(iter);
    return Size { toPoints(width), toPoints(bottom) };
}

bool TextLayout::isTruncated() const
{
    // The order matters: layout() refreshes m_shownLines before linesCutOff() reads it.
    return !m_text.empty() && (pango_layout_is_ellipsized(layout()) || linesCutOff());
}

void TextLayout::draw(cairo_t* cairo, Point topLeft, const Color& color) const
{
    if (m_text.empty())
        return;
    PangoLayout* pango = layout();
    cairo_save(cairo);
    if (linesCutOff()) {
        double x1, y1, x2, y2;
        cairo_clip_extents(cairo, &x1, &y1, &x2, &y2);
        // Only the bottom edge is new; the other sides repeat the present clip. With the clip
        // starting at y 5, the text at 10 and 30 points shown, the height is 10 + 30 - 5 = 35,
        // which ends at 40.
        cairo_rectangle(cairo, x1, y1, x2 - x1, topLeft.y + size().height - y1);
        cairo_clip(cairo);
    }
    cairo_set_source_rgba(cairo, color.red(), color.green(), color.blue(), color.alpha());
    cairo_move_to(cairo, topLeft.x, topLeft.y);
    pango_cairo_show_layout(cairo, pango);
    cairo_restore(cairo);
}

void TextLayout::drawVerticallyCentered(cairo_t* cairo, double x, double midY, const Color& color) const
{
    // A middle of 50 and a height of 20 put the top at 40.
    draw(cairo, Point { x, midY - size().height / 2 }, color);
}

}
