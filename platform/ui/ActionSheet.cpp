/*
 * Shows a panel of buttons over a window and reports the one chosen. The buttons stay in the order
 * they were added, and that position is the index the delegate gets; the order on screen is
 * derived from it and from m_cancelButtonIndex. Layout decides whether the rows fit, moves the
 * option buttons between the sheet and its scrolling list, then places the frames and the two
 * panel rectangles that draw paints. A tap and a direct dismissal end in the same method, which
 * removes the sheet before it calls the delegate.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/ui/ActionSheetOptionList.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTreeDump.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double margin = 8;
constexpr double rowHeight = 44;
constexpr double panelCornerRadius = 6;
constexpr double buttonFontSize = 20;
const Color panelColor = Color::colorWithWhite(0.97, 1);
const Color separatorColor = Color::colorWithWhite(0.8, 1);
const Color titleColor = Color::colorWithWhite(0.45, 1);
const Color buttonTitleColor = Color(0, 122.0 / 255, 1, 1);
const Color pressedButtonTitleColor = Color(0.6, 0.8, 1, 1);

}

ActionSheet::ActionSheet(std::string title, ActionSheetDelegate* delegate)
    : m_title(std::move(title))
    , m_delegate(delegate)
    , m_titleLabel(std::make_shared<Label>())
    , m_optionList(std::make_shared<ActionSheetOptionList>())
{
    m_titleLabel->setText(m_title);
    m_titleLabel->setFont(Font::systemFontOfSize(13));
    m_titleLabel->setTextColor(titleColor);
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setNumberOfLines(2);
    m_titleLabel->setHidden(m_title.empty());
    // Added even when the title is empty and the label hidden: placeButtons counts on it being the
    // first subview, with the buttons or the list from position 1 on.
    addSubview(m_titleLabel);
}

ActionSheet::~ActionSheet() = default;

// The sheet must already be owned by a shared_ptr here. Otherwise weak_from_this() is empty and a
// tap on the button does nothing.
long ActionSheet::addButtonWithTitle(std::string title)
{
    // Taken before the button is stored, so it equals the button's position in both m_buttons and
    // m_buttonTitles, which grow together.
    long index = numberOfButtons();
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(buttonTitleColor, ControlState::Normal);
    button->setTitleColor(pressedButtonTitleColor, ControlState::Highlighted);
    button->titleLabel()->setFont(Font::systemFontOfSize(buttonFontSize));
    // Weak: the sheet owns the button, so the button's action must not keep the sheet alive.
    button->addTarget([sheet = weak_from_this(), index](Control&) {
        if (auto strong = sheet.lock())
            static_cast<ActionSheet&>(*strong).dismissWithClickedButtonIndex(index);
    }, ControlEvent::TouchUpInside);
    addSubview(button);
    m_buttons.push_back(std::move(button));
    m_buttonTitles.push_back(std::move(title));
    setNeedsLayout();
    return index;
}

std::string ActionSheet::buttonTitleAtIndex(long buttonIndex) const
{
    if (buttonIndex < 0 || buttonIndex >= numberOfButtons())
        return {};
    return m_buttonTitles[static_cast<size_t>(buttonIndex)];
}

void ActionSheet::setCancelButtonIndex(long buttonIndex)
{
    m_cancelButtonIndex = buttonIndex;
    // Goes over all the buttons so that a former cancel button loses its bold font. An index that
    // names no button, such as -1, leaves none bold.
    for (long index = 0; index < numberOfButtons(); ++index) {
        bool cancel = index == m_cancelButtonIndex;
        m_buttons[static_cast<size_t>(index)]->titleLabel()->setFont(
            cancel ? Font::boldSystemFontOfSize(buttonFontSize) : Font::systemFontOfSize(buttonFontSize));
    }
    setNeedsLayout();
}

void ActionSheet::showInView(View& view)
{
    Window* target = view.window();
    if (!target) {
        auto* application = Application::shared();
        target = application ? application->keyWindow() : nullptr;
    }
    showOver(target);
}

void ActionSheet::dismissWithClickedButtonIndex(long buttonIndex)
{
    // Closing drops the window's reference; the sheet lives on until its delegate has been told.
    auto keep = weak_from_this().lock();
    removeFromSuperview();
    if (m_delegate)
        m_delegate->clickedButtonAtIndex(*this, buttonIndex);
}

// With three buttons and cancel index 0, the result is buttons 1, 2, 0. The pointers are borrowed
// from m_buttons, so they hold only as long as the buttons stay there.
std::vector<Button*> ActionSheet::shownButtons() const
{
    std::vector<Button*> shown;
    for (long index = 0; index < numberOfButtons(); ++index) {
        if (index != m_cancelButtonIndex)
            shown.push_back(m_buttons[static_cast<size_t>(index)].get());
    }
    if (m_cancelButtonIndex >= 0 && m_cancelButtonIndex < numberOfButtons())
        shown.push_back(m_buttons[static_cast<size_t>(m_cancelButtonIndex)].get());
    return shown;
}

bool ActionSheet::keyPressed(const KeyPress& press)
{
    if (press.key != Key::Up && press.key != Key::Down)
        return false;
    Window* target = window();
    auto shown = shownButtons();
    // The arrow keys count as handled even when there is nothing to focus.
    if (!target || shown.empty())
        return true;
    auto at = std::find(shown.begin(), shown.end(), target->firstResponder());
    // When the focus is on none of the buttons, Down starts at the top one and Up at the bottom
    // one. Otherwise it moves by one and stops at either end without wrapping round.
    if (at == shown.end())
        at = press.key == Key::Down ? shown.begin() : shown.end() - 1;
    else if (press.key == Key::Down && at + 1 != shown.end())
        ++at;
    else if (press.key == Key::Up && at != shown.begin())
        --at;
    target->focusByKeyboard(**at);
    return true;
}

void ActionSheet::layoutSubviews()
{
    Rect area = bounds();
    double width = std::max(0.0, area.width() - 2 * margin);
    bool hasCancel = m_cancelButtonIndex >= 0 && m_cancelButtonIndex < numberOfButtons();
    // The rows of the main panel: the options plus the title, if any. hasCancel implies at least
    // one button, so the unsigned subtraction cannot wrap.
    size_t mainRows = m_buttons.size() - (hasCancel ? 1 : 0) + (m_title.empty() ? 0 : 1);
    size_t rows = mainRows + (hasCancel ? 1 : 0);
    // The three margins lie above the main panel, between the panels and below the cancel button.
    // In a window 480 high this leaves 436: nine rows of 44 fit, while ten would get 43.6 each, so
    // the sheet scrolls.
    double available = area.height() - 3 * margin - 20;
    // Rows keep their full height; when there are too many for the window, the options scroll
    // between the title and the cancel button.
    bool scrolls = rows > 0 && available / static_cast<double>(rows) < rowHeight;
    // Comes before any frame is set, because a frame is relative to its parent and this call may
    // change the option buttons' parent.
    placeButtons(scrolls);

    double bottom = area.maxY() - margin;
    // Cleared first, so that draw paints no cancel panel left from an earlier layout.
    m_cancelPanel = Rect();
    if (hasCancel) {
        m_cancelPanel = Rect(margin, bottom - rowHeight, width, rowHeight);
        m_buttons[static_cast<size_t>(m_cancelButtonIndex)]->setFrame(m_cancelPanel);
        bottom = m_cancelPanel.minY() - margin;
    }
    // Without scrolling the panel grows upward from the bottom. With height 480, a cancel button,
    // a title and three options, bottom is 420 and top is 420 - 4 * 44 = 244. When scrolling, the
    // top is fixed instead, and the minimum keeps the panel's height from going negative in a very
    // low window.
    double top = scrolls ? std::min(bottom, area.minY() + 20 + margin) : bottom - rowHeight * static_cast<double>(mainRows);
    m_mainPanel = Rect(margin, top, width, bottom - top);
    double y = m_mainPanel.minY();
    if (!m_title.empty()) {
        m_titleLabel->setFrame(Rect(margin + 10, y, std::max(0.0, width - 20), rowHeight));
        y += rowHeight;
    }
    if (scrolls) {
        // The list takes what the title leaves of the panel and places its own rows, so the option
        // buttons get no frames here.
        m_optionList->setFrame(Rect(margin, y, width, std::max(0.0, m_mainPanel.maxY() - y)));
        m_optionList->setRowHeight(rowHeight);
    } else {
        for (long index = 0; index < numberOfButtons(); ++index) {
            if (index == m_cancelButtonIndex)
                continue;
            m_buttons[static_cast<size_t>(index)]->setFrame(Rect(margin, y, width, rowHeight));
            y += rowHeight;
        }
    }
    // The panels are painted by draw and are not views, so moving them needs a repaint.
    setNeedsDisplay();
}

void ActionSheet::placeButtons(bool scrolls)
{
    // Laid out in order, the subviews are the title, then every button; a scrolling sheet holds its
    // option buttons in the list instead, after the title, with the cancel button after the list.
    std::vector<std::shared_ptr<View>> options;
    for (long index = 0; index < numberOfButtons(); ++index) {
        if (index != m_cancelButtonIndex)
            options.push_back(m_buttons[static_cast<size_t>(index)]);
    }
    if (scrolls) {
        if (m_optionList->superview() != this)
            insertSubview(m_optionList, 1);
        // Compared first, so that a layout that changes nothing leaves the list's subviews alone.
        // An option added since the last layout was put in the sheet itself and moves into the
        // list here.
        if (m_optionList->subviews() != options) {
            for (auto& option : options)
                m_optionList->addSubview(option);
        }
        return;
    }
    // True when the list is out and the title is followed by exactly the buttons, in index order.
    // Repeated layouts then change nothing.
    bool inOrder = m_optionList->superview() != this && subviews().size() == m_buttons.size() + 1
        && std::equal(m_buttons.begin(), m_buttons.end(), subviews().begin() + 1);
    if (inOrder)
        return;
    m_optionList->removeFromSuperview();
    // Adding every button again in index order restores the sequence after the title.
    for (auto& button : m_buttons)
        addSubview(button);
}

void ActionSheet::draw(GraphicsContext& context)
{
    if (!m_mainPanel.isEmpty())
        context.fillRoundedRect(m_mainPanel, panelCornerRadius, panelColor);
    if (!m_cancelPanel.isEmpty())
        context.fillRoundedRect(m_cancelPanel, panelCornerRadius, panelColor);
    // Hairlines between the rows of the main panel; the scrolling list draws its own between options.
    double first = m_mainPanel.minY();
    for (const auto& button : m_buttons) {
        // An option inside the list has a frame in the list's coordinates, which cannot be
        // compared with the panel's.
        if (button->superview() != this)
            continue;
        Rect frame = button->frame();
        // The row at the panel's top gets no line above it, and the cancel button fails the second
        // test because it lies below the main panel. The line is 0.5 high and straddles the
        // boundary between two rows.
        if (frame.minY() > first && frame.maxY() <= m_mainPanel.maxY())
            context.fillRect(Rect(frame.minX(), frame.minY() - 0.25, frame.width(), 0.5), separatorColor);
    }
    Rect list = m_optionList->frame();
    // Without a title the list starts at the panel's top and needs no line above it.
    if (m_optionList->superview() == this && list.minY() > first)
        context.fillRect(Rect(list.minX(), list.minY() - 0.25, list.width(), 0.5), separatorColor);
}

void ActionSheet::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    object["title"] = m_title;
}

}
