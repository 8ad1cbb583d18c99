#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <string>

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace ui {

enum class TextAlignment { Left, Center, Right };

// A paragraph of text laid out with Pango in the system font. Kept by a label between draws so that an
// unchanged label is not laid out again. The Pango layout is made when the text is first measured or
// drawn, on the thread that does it, so that making one costs nothing (nor waits for the fonts) before.
class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Each setter lays out again only when its value changed.
    void setText(const std::string& text);
    void setFont(const Font& font);
    void setAlignment(TextAlignment alignment);
    // Width available in points (negative: unbounded, the initial state). Text wider than the width
    // wraps at word boundaries, a word longer than a line at a character.
    void setWidth(double width);
    // 0 means any number of lines.
    void setMaximumLines(int lines);
    // Height available in points (negative: unbounded, the initial state). With a bounded width, only
    // the lines that fit the height are shown (at least one), cut short as the maximum lines would.
    void setMaximumHeight(double height);
    // Whether text cut short by the width and the maximum lines ends in an ellipsis, as a label that
    // truncates its tail does; otherwise it wraps at words and the lines past the maximum are cut off
    // (a label that word-wraps). On by default.
    void setTruncatesTail(bool truncates);

    const Font& font() const { return m_font; }

    // Size of the laid-out text in points; an empty text has size zero.
    Size size() const;
    // Whether the text did not fit in the width and lines allowed and was cut short.
    bool isTruncated() const;

    // Draws the text with its top-left corner at the point (the layout's width decides alignment).
    void draw(cairo_t* cairo, Point topLeft, const Color& color) const;
    // Draws the text from x with its middle on midY, as labels and text fields place their text.
    void drawVerticallyCentered(cairo_t* cairo, double x, double midY, const Color& color) const;

private:
    // The Pango layout with every setting applied, made on first use.
    PangoLayout* layout() const;
    void applyFont() const;
    void applyAlignment() const;
    void applyLineBreaking() const;
    bool linesCutOff() const;
    // How many of the wrapped lines lie within the maximum height.
    int linesWithinHeight() const;
    mutable PangoLayout* m_layout { nullptr };
    std::string m_text;
    Font m_font;
    TextAlignment m_alignment { TextAlignment::Left };
    double m_width { -1 };
    int m_maximumLines { 1 };
    double m_maximumHeight { -1 };
    // The maximum lines, or fewer when the height holds fewer: what the layout shows (0: all).
    mutable int m_shownLines { 1 };
    // Set by the settings that decide the lines, so that a run of them (a label taking its text, font and
    // width at once) is laid out once, when the layout is next used.
    mutable bool m_lineBreakingStale { false };
    bool m_truncatesTail { true };
};

}
