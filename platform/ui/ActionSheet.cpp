#include "platform/ui/ActionSheet.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTreeDump.h"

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
{
    m_titleLabel->setText(m_title);
    m_titleLabel->setFont(Font::systemFontOfSize(13));
    m_titleLabel->setTextColor(titleColor);
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setNumberOfLines(2);
    m_titleLabel->setHidden(m_title.empty());
    addSubview(m_titleLabel);
}

ActionSheet::~ActionSheet() = default;

long ActionSheet::addButtonWithTitle(std::string title)
{
    long index = numberOfButtons();
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(buttonTitleColor, ControlState::Normal);
    button->setTitleColor(pressedButtonTitleColor, ControlState::Highlighted);
    button->titleLabel()->setFont(Font::systemFontOfSize(buttonFontSize));
    // Weak: the sheet owns the button, so the button's action must not keep the sheet alive.
    button->addTarget([sheet = weak_from_this(), index](Control&) {
        if (auto strong = sheet.lock())
            static_cast<ActionSheet&>(*strong).buttonTapped(index);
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

void ActionSheet::buttonTapped(long buttonIndex)
{
    // Closing drops the window's reference; the sheet lives on until its delegate has been told.
    auto keep = weak_from_this().lock();
    removeFromSuperview();
    if (m_delegate)
        m_delegate->clickedButtonAtIndex(*this, buttonIndex);
}

void ActionSheet::layoutSubviews()
{
    Rect area = bounds();
    double width = std::max(0.0, area.width() - 2 * margin);
    bool hasCancel = m_cancelButtonIndex >= 0 && m_cancelButtonIndex < numberOfButtons();
    size_t mainRows = m_buttons.size() - (hasCancel ? 1 : 0) + (m_title.empty() ? 0 : 1);
    size_t rows = mainRows + (hasCancel ? 1 : 0);
    // Rows shrink when there are too many to fit the window at their full height.
    double available = area.height() - 3 * margin - 20;
    double height = rows == 0 ? rowHeight : std::min(rowHeight, available / static_cast<double>(rows));

    double bottom = area.maxY() - margin;
    m_cancelPanel = Rect();
    if (hasCancel) {
        m_cancelPanel = Rect(margin, bottom - height, width, height);
        m_buttons[static_cast<size_t>(m_cancelButtonIndex)]->setFrame(m_cancelPanel);
        bottom = m_cancelPanel.minY() - margin;
    }
    m_mainPanel = Rect(margin, bottom - height * static_cast<double>(mainRows), width, height * static_cast<double>(mainRows));
    double y = m_mainPanel.minY();
    if (!m_title.empty()) {
        m_titleLabel->setFrame(Rect(margin + 10, y, std::max(0.0, width - 20), height));
        y += height;
    }
    for (long index = 0; index < numberOfButtons(); ++index) {
        if (index == m_cancelButtonIndex)
            continue;
        m_buttons[static_cast<size_t>(index)]->setFrame(Rect(margin, y, width, height));
        y += height;
    }
    setNeedsDisplay();
}

void ActionSheet::draw(GraphicsContext& context)
{
    if (!m_mainPanel.isEmpty())
        context.fillRoundedRect(m_mainPanel, panelCornerRadius, panelColor);
    if (!m_cancelPanel.isEmpty())
        context.fillRoundedRect(m_cancelPanel, panelCornerRadius, panelColor);
    // Hairlines between the rows of the main panel.
    double first = m_mainPanel.minY();
    for (const auto& button : m_buttons) {
        Rect frame = button->frame();
        if (frame.minY() > first && frame.maxY() <= m_mainPanel.maxY())
            context.fillRect(Rect(frame.minX(), frame.minY() - 0.25, frame.width(), 0.5), separatorColor);
    }
}

void ActionSheet::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    object["title"] = m_title;
}

}
