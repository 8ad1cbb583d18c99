#pragma once

#include "platform/graphics/TextLayout.h"
#include "platform/ui/TextStyle.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

enum class LineBreakMode { WordWrap, TailTruncation };

// A line or paragraph of text in the system font, centred vertically in the label's bounds. A paragraph
// shows the lines that fit the label's height, the last one cut short as the line break mode says. Labels have
// no background colour by default and, as on the phone, take no touches (they reach the view below).
class Label : public View {
public:
    explicit Label(Rect frame = Rect::null());
    ~Label() override;
    std::string_view className() const override { return "Label"; }

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    const Font& font() const { return m_style.font; }
    void setFont(Font font);
    const Color& textColor() const { return m_style.color; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return m_style.alignment; }
    void setTextAlignment(TextAlignment alignment);
    // 0 means any number of lines; 1 (the default) a single line.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    void setLineBreakMode(LineBreakMode mode);
    // Shrinks the font until the text fits the width, down to half the font's size.
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSizeToFitWidth; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);

    // The font size the label draws with now (smaller than font().pointSize when shrunk to fit).
    double displayedFontSize() const;

    // The size the text takes when laid out in at most `size.width` points (unbounded when the width
    // is 0) with the label's font and lines.
    Size sizeThatFits(Size size) const;

    void draw(GraphicsContext& context) override;
    Rect inkBounds() const override;
    void dumpProperties(core::Value& object) const override;

private:
    std::string m_text;
    TextStyle m_style;
    int m_numberOfLines { 1 };
    LineBreakMode m_lineBreakMode { LineBreakMode::TailTruncation };
    bool m_adjustsFontSizeToFitWidth { false };
    // Shrinking to fit measures the text; the answer is kept until the text, font or width changes.
    struct FittedSize {
        std::string text;
        Font font;
        double width;
        double fontSize;
    };
    TextLayout& layout() const;
    // The layout set up as the label draws it now.
    TextLayout& preparedLayout() const;

    mutable std::unique_ptr<TextLayout> m_layout;
    mutable std::optional<FittedSize> m_fitted;
};

}
