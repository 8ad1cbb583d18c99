/*
 * Builds a box with a title, a message and a stack of buttons, and reports the button chosen.
 * Buttons and separators are kept in two vectors that grow together in index order, while layout
 * and the arrow keys both rotate that order to show the cancel button last, so the two must use
 * the same rotation. A tap and cancel() both go through buttonTapped, which closes the alert and
 * then calls the delegate; dismiss() on its own closes it without telling the delegate.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTreeDump.h"
#include "platform/ui/Window.h"

#include <cmath>

#include <algorithm>

namespace ui {

namespace {

constexpr double boxWidth = 270;
constexpr double padding = 16;
constexpr double topPadding = 20;
constexpr double titleMessageGap = 4;
constexpr double buttonHeight = 44;
const Color boxColor = Color::colorWithWhite(0.97, 0.97);
const Color separatorColor = Color::colorWithWhite(0.8, 1);
const Color buttonTitleColor = Color(0, 122.0 / 255, 1, 1);

}

AlertView::AlertView(std::string title, std::string message, std::string cancelButtonTitle)
    : m_title(std::move(title))
    , m_message(std::move(message))
    , m_box(std::make_shared<View>())
    , m_titleLabel(std::make_shared<Label>())
    , m_messageLabel(std::make_shared<Label>())
{
    m_box->setBackgroundColor(boxColor);
    m_box->setCornerRadius(7);
    m_box->setClipsToBounds(true);
    m_box->setOpaque(false);
    addSubview(m_box);

    m_titleLabel->setText(m_title);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setLineBreakMode(LineBreakMode::WordWrap);
    m_box->addSubview(m_titleLabel);

    m_messageLabel->setText(m_message);
    m_messageLabel->setFont(messageFont);
    m_messageLabel->setTextAlignment(TextAlignment::Center);
    m_messageLabel->setNumberOfLines(0);
    m_messageLabel->setLineBreakMode(LineBreakMode::WordWrap);
    m_box->addSubview(m_messageLabel);

    m_hasCancelButton = !cancelButtonTitle.empty();
    // Added before any other button can be, which is what gives the cancel button index 0.
    if (m_hasCancelButton)
        addButton(std::move(cancelButtonTitle));
}

long AlertView::addButtonWithTitle(std::string title)
{
    addButton(std::move(title));
    // addButton only creates the views; the box's height depends on the number of buttons, so it
    // has to be laid out again.
    setNeedsLayout();
    return static_cast<long>(m_buttons.size()) - 1;
}

void AlertView::addButton(std::string title)
{
    auto separator = std::make_shared<View>();
    separator->setBackgroundColor(separatorColor);
    m_box->addSubview(separator);
    m_separators.push_back(std::move(separator));

    // Read before the button is stored, so it is the button's position in m_buttons and the index
    // the delegate will get.
    long index = static_cast<long>(m_buttons.size());
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setTitle(std::move(title), ControlState::Normal);
    button->setTitleColor(buttonTitleColor, ControlState::Normal);
    button->titleLabel()->setFont(titleFont);
    // The alert lives while it shows (the window holds it), which covers every tap on its button.
    button->addTarget([this, index](Control&) { buttonTapped(index); }, ControlEvent::TouchUpInside);
    m_box->addSubview(button);
    // Only the first button added becomes the preferred focus: the cancel button when there is
    // one, as the constructor adds it first.
    if (m_buttons.empty())
        setPreferredFocusView(button);
    m_buttons.push_back(std::move(button));
}

void AlertView::buttonTapped(long buttonIndex)
{
    // Closing drops the window's reference; the alert lives on until its delegate has been told.
    auto self = weak_from_this().lock();
    dismiss();
    if (m_delegate)
        m_delegate->clickedButtonAtIndex(*this, buttonIndex);
}

AlertView::~AlertView() = default;

void AlertView::show()
{
    auto* application = Application::shared();
    showOver(application ? application->keyWindow() : nullptr);
}

std::shared_ptr<AlertView> AlertView::topmostIn(const Window& window)
{
    // Only the last child counts: an alert covered by another view is not found, and the result is
    // then null.
    const auto& children = window.subviews();
    return children.empty() ? nullptr : std::dynamic_pointer_cast<AlertView>(children.back());
}

void AlertView::cancel()
{
    // The cancel button, when there is one, and a single button alike are index 0.
    if (m_hasCancelButton || m_buttons.size() == 1)
        buttonTapped(0);
}

void AlertView::dismiss()
{
    // Removing the alert may drop the last reference while one of its buttons is still calling back.
    auto self = weak_from_this().lock();
    removeFromSuperview();
}

bool AlertView::keyPressed(const KeyPress& press)
{
    bool back = press.key == Key::Left || press.key == Key::Up;
    if (!back && press.key != Key::Right && press.key != Key::Down)
        return false;
    Window* target = window();
    // The arrow keys count as handled even when there is nothing to focus.
    if (!target || m_buttons.empty())
        return true;
    // As shown: the cancel button last.
    std::vector<Button*> shown;
    // With a cancel button and three buttons in all, places 0, 1, 2 give indices 1, 2, 0. Without
    // one, place and index are the same.
    for (size_t place = 0; place < m_buttons.size(); ++place)
        shown.push_back(m_buttons[m_hasCancelButton ? (place + 1) % m_buttons.size() : place].get());
    auto at = std::find(shown.begin(), shown.end(), target->firstResponder());
    // When the focus is on none of the buttons, Right and Down start at the first one shown, Left
    // and Up at the last. Otherwise it moves by one and stops at the ends.
    if (at == shown.end())
        at = back ? shown.end() - 1 : shown.begin();
    else if (!back && at + 1 != shown.end())
        ++at;
    else if (back && at != shown.begin())
        --at;
    target->focusByKeyboard(**at);
    return true;
}

void AlertView::layoutSubviews()
{
    Rect area = bounds();
    double textWidth = boxWidth - 2 * padding;
    double titleHeight = std::ceil(m_titleLabel->sizeThatFits(Size { textWidth, 0 }).height);
    // An empty message takes no height, which also drops the gap between title and message below.
    double messageHeight = m_message.empty() ? 0 : std::ceil(m_messageLabel->sizeThatFits(Size { textWidth, 0 }).height);
    double y = topPadding;
    m_titleLabel->setFrame(Rect(padding, y, textWidth, titleHeight));
    y += titleHeight + (messageHeight > 0 ? titleMessageGap : 0);
    m_messageLabel->setFrame(Rect(padding, y, textWidth, messageHeight));
    // From here y is where the first button goes. With a title 21 high and a message 32 high it is
    // 20 + 21 + 4 + 32 + 20 = 97.
    y += messageHeight + topPadding;
    // The cancel button goes below the others.
    size_t count = m_buttons.size();
    for (size_t place = 0; place < count; ++place) {
        size_t i = m_hasCancelButton ? (place + 1) % count : place;
        // The separator has the same top edge as its button, so it takes no height of its own.
        m_separators[i]->setFrame(Rect(0, y, boxWidth, 0.5));
        m_buttons[i]->setFrame(Rect(0, y, boxWidth, buttonHeight));
        y += buttonHeight;
    }
    // Comes last because y is only now the box's full height: 97 and two buttons make 185. In an
    // area of 320 by 480 the box is then placed at 25, 148, the 147.5 being rounded to a whole
    // point.
    m_box->setFrame(Rect(std::round((area.width() - boxWidth) / 2), std::round((area.height() - y) / 2), boxWidth, y));
}

void AlertView::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    object["title"] = m_title;
    object["message"] = m_message;
}

}
