/*
 * Implements a single-line editable text field that keeps valid UTF-8 text, a selection counted in
 * characters, and an editing flag that follows first responder status. Typing, deleting, cutting,
 * pasting and the clear button all go through replaceCharacters, which asks the delegate, edits
 * the bytes, moves the caret and sends EditingChanged. Changes to the text or selection raise
 * m_revision, which is how replaceCharacters notices that the delegate altered the field while
 * answering. Drawing and tap placement share textRect, textStartX and prefixWidth, so the caret is
 * drawn where a tap would put it.
 */
#include "platform/ui/TextField.h"

#include "platform/core/Handle.h"
#include "platform/core/Utf8Text.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Application.h"

#include <glib.h>

#include <algorithm>

namespace ui {

namespace {

// Taken off both sides of the text's room in textRect.
constexpr double textInset = 4;
constexpr double clearButtonSize = 19;
constexpr double clearButtonMargin = 5;
// A tap this close to the right edge hits the clear button, which is smaller than a fingertip.
constexpr double clearButtonHitWidth = 30;
constexpr double caretWidth = 2;
const Color clearButtonColor = Color::colorWithWhite(0.7, 1);
const Color selectionColor = Color(0, 0.48, 1, 0.3);

// Outside input (the clipboard, a keyboard) may be broken UTF-8; the field only ever holds valid text.
std::string validText(std::string_view text)
{
    // The length is passed because a string_view need not end in a zero byte. With a length given,
    // GLib also rejects zero bytes inside the text.
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return std::string(text);
    // GLib allocates the repaired copy, so it is held for g_free while the string is copied out of
    // it.
    core::Handle<gchar, g_free> valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
    return std::string(valid.get());
}

std::string upperCased(const std::string& text)
{
    // Upper-casing can change the number of characters ("ß" becomes "SS"), so positions must be
    // counted on the result.
    core::Handle<gchar, g_free> upper(g_utf8_strup(text.data(), static_cast<gssize>(text.size())));
    return std::string(upper.get());
}

// Fits a range to a text of the given length: with length 10, {8, 5} becomes {8, 2} and {12, 3}
// becomes {10, 0}. Subtracting the location instead of adding the two parts keeps a huge length
// from overflowing.
Range clamped(Range range, size_t length)
{
    size_t location = std::min(range.location, length);
    return Range { location, std::min(range.length, length - location) };
}

}

TextField::TextField(Rect frame)
    : Control(frame)
{
}

TextField::~TextField() = default;

size_t TextField::length() const
{
    return core::Utf8Text::characterCount(m_text);
}

void TextField::setText(std::string text)
{
    m_text = validText(text);
    // The caret goes to the end of the new text, so m_text has to be assigned before length() is
    // read. The delegate is not asked and no EditingChanged is sent.
    m_selection = Range { length(), 0 };
    ++m_revision;
    setNeedsDisplay();
}

void TextField::setFont(Font font)
{
    // The layouts are not touched here; updateLayout and prefixWidth pass the current font on each
    // time they run.
    m_style.font = font;
    setNeedsDisplay();
}

void TextField::setTextColor(Color color)
{
    m_style.color = std::move(color);
    setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    m_style.alignment = alignment;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    m_borderStyle = style;
    setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode)
{
    m_clearButtonMode = mode;
    setNeedsDisplay();
}

void TextField::setAutocapitalizationType(TextAutocapitalizationType type)
{
    // Affects only what textInput receives from now on; text already in the field and pasted text
    // keep their case.
    m_autocapitalization = type;
}

void TextField::setSelectedRange(Range range)
{
    m_selection = clamped(range, length());
    ++m_revision;
    setNeedsDisplay();
}

void TextField::didBecomeFirstResponder()
{
    m_editing = true;
    setNeedsDisplay();
}

void TextField::didResignFirstResponder()
{
    endEditing();
}

void TextField::endEditing()
{
    // The delegate hears of the end once per editing session. The flag is cleared before the call,
    // so a nested endEditing returns here.
    if (!m_editing)
        return;
    m_editing = false;
    setNeedsDisplay();
    if (m_delegate)
        m_delegate->textFieldDidEndEditing(*this);
}

bool TextField::replaceCharacters(Range range, std::string replacement)
{
    // The delegate may take the field out of its window (and so drop it) while it answers.
    auto keep = weak_from_this().lock();
    uint64_t revision = m_revision;
    if (m_delegate && !m_delegate->shouldChangeCharactersInRange(*this, range, replacement))
        return false;
    // A delegate that set the text or the selection itself has moved the insertion point: what is typed
    // or pasted goes where the keyboard would now put it, at the current selection, while a deletion
    // keeps its range.
    if (m_revision != revision && !replacement.empty())
        range = m_selection;
    // Clamped after the delegate's answer, since it may have shortened the text. If a deletion of
    // {4, 1} finds only 2 characters left, it becomes {2, 0} and removes nothing.
    range = clamped(range, length());
    // Ranges count characters while std::string counts bytes: in "aéb" the range {1, 1} covers
    // bytes 1 to 3.
    size_t start = core::Utf8Text::byteOffsetOfCharacter(m_text, range.location);
    size_t end = core::Utf8Text::byteOffsetOfCharacter(m_text, range.end());
    m_text.replace(start, end - start, replacement);
    m_selection = Range { range.location + core::Utf8Text::characterCount(replacement), 0 };
    ++m_revision;
    setNeedsDisplay();
    // Sent last, when text, caret and revision already agree, so a handler sees the finished edit.
    sendActionsForControlEvent(ControlEvent::EditingChanged);
    return true;
}

std::string TextField::selectedText() const
{
    size_t start = core::Utf8Text::byteOffsetOfCharacter(m_text, m_selection.location);
    size_t end = core::Utf8Text::byteOffsetOfCharacter(m_text, m_selection.end());
    return m_text.substr(start, end - start);
}

void TextField::copyToClipboard(const std::string& text)
{
    if (auto* application = Application::shared())
        application->clipboard().setText(text);
}

bool TextField::keyPressed(const KeyPress& press)
{
    Range selection = m_selection;
    size_t count = length();
    switch (press.key) {
    case Key::Return:
        // The delegate's answer is not used: the key counts as handled either way.
        if (m_delegate)
            m_delegate->textFieldShouldReturn(*this);
        break;
    // With a selection, both deleting keys remove just that; otherwise Backspace takes the
    // character before the caret and Delete the one after. At the text's edge nothing changes, but
    // the key still counts as handled.
    case Key::Backspace:
        if (selection.length > 0)
            replaceCharacters(selection, {});
        else if (selection.location > 0)
            replaceCharacters(Range { selection.location - 1, 1 }, {});
        break;
    case Key::Delete:
        if (selection.length > 0)
            replaceCharacters(selection, {});
        else if (selection.location < count)
            replaceCharacters(Range { selection.location, 1 }, {});
        break;
    case Key::Left:
        // A selection collapses to its near edge instead of moving a character: from {2, 3}, Left
        // puts the caret at 2 and Right at 5.
        setSelectedRange(Range { selection.length > 0 ? selection.location : (selection.location > 0 ? selection.location - 1 : 0), 0 });
        break;
    case Key::Right:
        setSelectedRange(Range { selection.length > 0 ? selection.end() : std::min(count, selection.location + 1), 0 });
        break;
    case Key::Home:
        setSelectedRange(Range { 0, 0 });
        break;
    case Key::End:
        setSelectedRange(Range { count, 0 });
        break;
    case Key::SelectAll:
        setSelectedRange(Range { 0, count });
        break;
    case Key::Copy:
        if (selection.length > 0)
            copyToClipboard(selectedText());
        break;
    case Key::Cut:
        // What is cut reaches the clipboard only when the delegate lets it go from the text.
        if (selection.length > 0) {
            // Copied before the edit, which removes these characters and resets the selection.
            std::string cut = selectedText();
            if (replaceCharacters(selection, {}))
                copyToClipboard(cut);
        }
        break;
    case Key::Paste:
        if (auto* application = Application::shared()) {
            // An empty clipboard leaves the selection alone; an empty replacement would delete it.
            std::string pasted = validText(application->clipboard().text());
            if (!pasted.empty())
                replaceCharacters(selection, std::move(pasted));
        }
        break;
    case Key::Tab:
    case Key::Up:
    case Key::Down:
    case Key::PageUp:
    case Key::PageDown:
    case Key::Space:
    case Key::F2:
        return false;
    }
    return true;
}

void TextField::textInput(std::string_view text)
{
    // Without this return, empty input would delete the selected text.
    if (text.empty())
        return;
    std::string typed = validText(text);
    if (m_autocapitalization == TextAutocapitalizationType::AllCharacters)
        typed = upperCased(typed);
    replaceCharacters(m_selection, std::move(typed));
}

// The field acts on a touch only when it ends, in touchesEnded.
void TextField::touchesBegan(const Touch&)
{
}

void TextField::touchesMoved(const Touch&)
{
}

void TextField::touchesCancelled(const Touch&)
{
}

void TextField::touchesEnded(const Touch& touch)
{
    Point point = convertFromWindow(touch.locationInWindow);
    if (!bounds().contains(point))
        return;
    // The clear strip works only when the field already has the focus; the tap that gives it focus
    // just places the caret. Clearing can be refused by the delegate like any other edit.
    if (isFirstResponder()) {
        if (showsClearButton() && point.x >= bounds().maxX() - clearButtonHitWidth) {
            replaceCharacters(Range { 0, length() }, {});
            return;
        }
    } else if (!becomeFirstResponder()) {
        return;
    }
    setSelectedRange(Range { characterIndexAtX(point.x), 0 });
}

bool TextField::showsClearButton() const
{
    return m_editing && m_clearButtonMode == TextFieldViewMode::WhileEditing && !m_text.empty();
}

Rect TextField::clearButtonRect() const
{
    Rect area = bounds();
    return Rect(area.maxX() - clearButtonMargin - clearButtonSize, area.midY() - clearButtonSize / 2,
        clearButtonSize, clearButtonSize);
}

Rect TextField::textRect() const
{
    Rect area = bounds();
    // In a field 200 wide starting at 0, the text gets 4 to 196. With the clear button, whose left
    // edge is at 176, it gets 4 to 172. A field too narrow for the insets gets width 0, not a
    // negative one.
    double right = showsClearButton() ? clearButtonRect().minX() : area.maxX();
    return Rect(area.minX() + textInset, area.minY(), std::max(0.0, right - area.minX() - 2 * textInset), area.height());
}

void TextField::updateLayout() const
{
    if (!m_layout)
        m_layout = std::make_unique<TextLayout>();
    m_layout->setFont(m_style.font);
    m_layout->setText(m_text);
}

// Also refreshes m_layout, which draw relies on right after calling this.
double TextField::textStartX() const
{
    updateLayout();
    Rect rect = textRect();
    double width = m_layout->size().width;
    // A text wider than its room starts at the left, whatever the alignment.
    if (width >= rect.width() || m_style.alignment == TextAlignment::Left)
        return rect.minX();
    if (m_style.alignment == TextAlignment::Center)
        return rect.midX() - width / 2;
    return rect.maxX() - width;
}

double TextField::prefixWidth(size_t characters) const
{
    if (characters == 0)
        return 0;
    // Prefixes are measured in a layout of their own, so m_layout still holds the whole text when
    // draw paints it after measuring the selection.
    if (!m_measure)
        m_measure = std::make_unique<TextLayout>();
    m_measure->setFont(m_style.font);
    m_measure->setText(m_text.substr(0, core::Utf8Text::byteOffsetOfCharacter(m_text, characters)));
    return m_measure->size().width;
}

size_t TextField::characterIndexAtX(double x) const
{
    double offset = x - textStartX();
    // The first boundary at or past x, by binary search (prefix widths grow with the prefix), then
    // whichever of it and the one before lies nearer.
    size_t low = 0;
    // The end of the text is a candidate too, so a tap past the last character gives length(), and
    // one left of the text gives 0.
    size_t high = length();
    while (low < high) {
        size_t middle = (low + high) / 2;
        if (prefixWidth(middle) < offset)
            low = middle + 1;
        else
            high = middle;
    }
    // With boundaries at 0, 10 and 20, an offset of 13 stops the search at index 2, but 3 is less
    // than 7, so the result is 1. A tie, as at 15, goes to the later boundary.
    if (low > 0 && offset - prefixWidth(low - 1) < prefixWidth(low) - offset)
        return low - 1;
    return low;
}

void TextField::draw(GraphicsContext& context)
{
    Rect area = bounds();
    if (m_borderStyle == TextBorderStyle::Line) {
        // Half a unit inside the bounds, so a line one unit wide lies wholly within them.
        context.stroke(Path().addRect(Rect(area.minX() + 0.5, area.minY() + 0.5, area.width() - 1, area.height() - 1)),
            Color(0.6, 0.6, 0.6, 1));
    }

    Rect rect = textRect();
    // Must come before m_layout is used below, because the layout is created on first use.
    double startX = textStartX();
    Size textSize = m_layout->size();
    // The floor of 1.2 times the font size keeps the caret a usable height when the text measures
    // low: at least 18 for a 15-point font.
    double lineHeight = std::max(textSize.height, m_style.font.pointSize * 1.2);
    double lineTop = rect.midY() - lineHeight / 2;

    {
        // The text and its caret stay within the text rectangle (the caret may stand on its edges).
        GraphicsContext::ClipScope clip(context, Rect(rect.minX() - caretWidth, rect.minY(), rect.width() + 2 * caretWidth, rect.height()));
        // The band is painted before the text so that the letters stay on top of it.
        if (m_editing && m_selection.length > 0) {
            double from = startX + prefixWidth(m_selection.location);
            double to = startX + prefixWidth(m_selection.end());
            context.fillRect(Rect(from, lineTop, to - from, lineHeight), selectionColor);
        }
        if (!m_text.empty())
            m_layout->drawVerticallyCentered(context.cairo(), startX, rect.midY(), m_style.color);
        // The caret takes the text's colour, which its owner keeps readable over what lies behind.
        if (m_editing && m_selection.length == 0) {
            // Centred on the boundary, so at the start of the text half the caret lies left of
            // startX; the widened clip leaves room for it.
            double x = startX + prefixWidth(m_selection.location);
            context.fillRect(Rect(x - caretWidth / 2, lineTop, caretWidth, lineHeight), m_style.color);
        }
    }

    if (showsClearButton()) {
        Rect button = clearButtonRect();
        context.fill(Path().addCircle({ button.midX(), button.midY() }, button.width() / 2),
            Color(clearButtonColor.red(), clearButtonColor.green(), clearButtonColor.blue(), clearButtonColor.alpha()));
        double arm = button.width() * 0.2;
        Path cross;
        cross.moveTo({ button.midX() - arm, button.midY() - arm }).lineTo({ button.midX() + arm, button.midY() + arm });
        cross.moveTo({ button.midX() + arm, button.midY() - arm }).lineTo({ button.midX() - arm, button.midY() + arm });
        context.stroke(cross, Color::whiteColor(), { 1.5 });
    }
}

void TextField::dumpProperties(core::Value& object) const
{
    Control::dumpProperties(object);
    object["text"] = m_text;
    m_style.dump(object);
}

}
