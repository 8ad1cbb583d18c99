/*
 * Asks for one line of text and passes it to a callback that accepts or refuses it. ask stores the
 * callback and shows the bar; the OK button and the Return key both lead to finish, which closes
 * the bar on acceptance and keeps it open on refusal. Cancelling closes it without running the
 * callback. The view's hidden flag doubles as the state of whether a question is open.
 */
#include "panels/GalleryEntryBar.h"

#include "platform/core/Utf8Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <utility>

namespace tintwright {

namespace {

const ui::Color barFill { 0.22, 0.22, 0.24, 1 };
const ui::Color buttonColor { 0.35, 0.7, 1, 1 };
constexpr double inset = 6;
constexpr double promptHeight = 18;
constexpr double fieldHeight = 24;
constexpr double buttonWidth = 46;

std::shared_ptr<ui::Button> barButton(std::string_view title, std::function<void()> action)
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setTitle(std::string(title), ui::ControlState::Normal);
    button->setTitleColor(buttonColor, ui::ControlState::Normal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(12));
    button->addTarget([action = std::move(action)](ui::Control&) { action(); }, ui::ControlEvent::TouchUpInside);
    return button;
}

}

GalleryEntryBar::GalleryEntryBar()
    : m_prompt(std::make_shared<ui::Label>())
    , m_field(std::make_shared<ui::TextField>())
{
    setBackgroundColor(barFill);
    setHidden(true);
    m_prompt->setFont(ui::Font::systemFontOfSize(11));
    m_prompt->setTextColor(ui::Color::whiteColor());
    m_field->setFont(ui::Font::systemFontOfSize(13));
    m_field->setBackgroundColor(ui::Color::whiteColor());
    m_field->setBorderStyle(ui::TextBorderStyle::Line);
    m_field->setDelegate(this);
    // The bar owns its buttons, so their actions may call back into it.
    m_okButton = barButton(okTitle, [this] { finish(); });
    m_cancelButton = barButton(cancelTitle, [this] { cancel(); });
    addSubview(m_prompt);
    addSubview(m_field);
    addSubview(m_okButton);
    addSubview(m_cancelButton);
}

GalleryEntryBar::~GalleryEntryBar()
{
    // The field is shared and may outlive the bar, so it must not keep a pointer to it.
    m_field->setDelegate(nullptr);
}

void GalleryEntryBar::ask(std::string prompt, std::string text, std::function<bool(const std::string&)> done)
{
    m_prompt->setText(std::move(prompt));
    m_field->setText(std::move(text));
    m_done = std::move(done);
    // A question asked while the bar is already up replaces the earlier one, and its callback,
    // without reporting a visibility change.
    bool came = isHidden();
    setHidden(false);
    setNeedsLayout();
    if (came && onVisibilityChange)
        onVisibilityChange();
    m_field->becomeFirstResponder();
    // The range counts characters, not bytes: \"é\" as a single code point takes two bytes in
    // UTF-8 but is one character.
    m_field->setSelectedRange(ui::Range { 0, core::Utf8Text::characterCount(m_field->text()) });
}

void GalleryEntryBar::finish()
{
    // Held here while it runs: it may ask the next question, which takes the bar over.
    auto done = std::exchange(m_done, nullptr);
    bool used = !done || done(m_field->text());
    // A callback set by now means that done asked another question, so the bar must stay up for
    // it.
    if (m_done)
        return;
    // After a refusal the callback goes back in place, so the corrected text can be submitted
    // again.
    if (used)
        close();
    else
        m_done = std::move(done);
}

void GalleryEntryBar::cancel()
{
    close();
}

void GalleryEntryBar::close()
{
    // Released even when the bar is already hidden; the check below then keeps a repeated close
    // from notifying twice.
    m_done = nullptr;
    if (isHidden())
        return;
    m_field->resignFirstResponder();
    setHidden(true);
    if (onVisibilityChange)
        onVisibilityChange();
}

bool GalleryEntryBar::textFieldShouldReturn(ui::TextField&)
{
    finish();
    return true;
}

void GalleryEntryBar::layoutSubviews()
{
    double width = bounds().width();
    m_prompt->setFrame(ui::Rect(inset, 4, width - 2 * inset, promptHeight));
    // Three insets and two adjoining buttons come off the width: at 200 the field gets 90, OK
    // starts at 102 and Cancel at 148, ending one inset from the edge.
    double fieldWidth = width - 3 * inset - 2 * buttonWidth;
    double y = 4 + promptHeight + 2;
    m_field->setFrame(ui::Rect(inset, y, fieldWidth, fieldHeight));
    m_okButton->setFrame(ui::Rect(inset * 2 + fieldWidth, y, buttonWidth, fieldHeight));
    m_cancelButton->setFrame(ui::Rect(inset * 2 + fieldWidth + buttonWidth, y, buttonWidth, fieldHeight));
}

}
