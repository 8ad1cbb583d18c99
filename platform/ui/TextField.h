#pragma once

#include "platform/graphics/TextLayout.h"
#include "platform/ui/Control.h"
#include "platform/ui/Range.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextStyle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

enum class TextBorderStyle { None, Line };
enum class TextFieldViewMode { Never, WhileEditing };
enum class TextAutocapitalizationType { None, AllCharacters };

// A single line of editable text. A tap gives it the keyboard focus and puts the insertion point at the
// tapped character; it keeps the focus until it resigns it or leaves its window (a tap elsewhere does
// not end editing). Every change the user makes goes through the delegate first and, once accepted, is
// applied at the current selection; text set from code goes through no delegate and leaves an
// insertion point at the end. Texts are UTF-8; ranges count characters (code points).
class TextField : public Control {
public:
    explicit TextField(Rect frame = Rect::null());
    ~TextField() override;
    std::string_view className() const override { return "TextField"; }

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    const Font& font() const { return m_style.font; }
    void setFont(Font font);
    const Color& textColor() const { return m_style.color; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return m_style.alignment; }
    void setTextAlignment(TextAlignment alignment);
    TextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TextBorderStyle style);
    // WhileEditing shows a clear button at the right while the field has the focus and some text; a tap
    // on it is an edit that replaces the whole text with "".
    TextFieldViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(TextFieldViewMode mode);
    // AllCharacters upper-cases typed letters before the delegate sees them, as the phone keyboard does;
    // pasted text is kept as it is.
    TextAutocapitalizationType autocapitalizationType() const { return m_autocapitalization; }
    void setAutocapitalizationType(TextAutocapitalizationType type);

    // Non-owning; the delegate outlives the field (or is set back to null first).
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
    TextFieldDelegate* delegate() const { return m_delegate; }

    // The selection, clamped to the text; an empty range is the insertion point.
    Range selectedRange() const { return m_selection; }
    void setSelectedRange(Range range);
    // Whether the field has the keyboard focus.
    bool isEditing() const { return m_editing; }

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    // The editing keys; the others (Tab, Up, Down, ...) are left to the views around.
    bool keyPressed(const KeyPress& press) override;
    void textInput(std::string_view text) override;

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

    void draw(GraphicsContext& context) override;
    // Adds "text", "textColor", "fontSize" and "textAlignment".
    void dumpProperties(core::Value& object) const override;

private:
    size_t length() const;
    // Asks the delegate, then applies the edit; false when refused.
    bool replaceCharacters(Range range, std::string replacement);
    std::string selectedText() const;
    static void copyToClipboard(const std::string& text);
    void endEditing();

    bool showsClearButton() const;
    Rect clearButtonRect() const;
    Rect textRect() const;
    // Where the text's first character starts, for the text as it is laid out now.
    double textStartX() const;
    // Width of the text's first `characters` characters.
    double prefixWidth(size_t characters) const;
    // The character boundary nearest to x (bounds coordinates).
    size_t characterIndexAtX(double x) const;
    void updateLayout() const;

    std::string m_text;
    TextStyle m_style;
    TextBorderStyle m_borderStyle { TextBorderStyle::None };
    TextFieldViewMode m_clearButtonMode { TextFieldViewMode::Never };
    TextAutocapitalizationType m_autocapitalization { TextAutocapitalizationType::None };
    TextFieldDelegate* m_delegate { nullptr };
    Range m_selection;
    bool m_editing { false };
    // Counts changes of the text and selection, so an edit can tell whether the delegate made one.
    uint64_t m_revision { 0 };

    mutable std::unique_ptr<TextLayout> m_layout;
    mutable std::unique_ptr<TextLayout> m_measure;
};

}
