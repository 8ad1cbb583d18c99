/*
 * Keeps titles, colours and images by state and shows those of the current one. Title and colour
 * are pushed into the label by updateTitleLabel whenever they or the highlight change, while the
 * image is looked up at each draw. A touch tracked by Control and a key press both end in the same
 * TouchUpInside actions.
 */
#include "platform/ui/Button.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ViewTreeDump.h"

namespace ui {

namespace {

// The phone's title font for a button that was given none.
constexpr double defaultTitleFontSize = 15;

}

Button::Button(Rect frame)
    : Control(frame)
    , m_titleLabel(std::make_shared<Label>())
{
    m_titleLabel->setFont(Font::systemFontOfSize(defaultTitleFontSize));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setTextColor(Color::whiteColor());
    addSubview(m_titleLabel);
}

std::shared_ptr<Button> Button::buttonWithType(ButtonType)
{
    // The frame is empty, so the owner has to set one before the button can be seen.
    return std::make_shared<Button>(Rect(0, 0, 0, 0));
}

ControlState Button::currentState() const
{
    return isHighlighted() ? ControlState::Highlighted : ControlState::Normal;
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state)
{
    // A redraw is enough here, as no copy of the image is kept elsewhere.
    m_backgroundImages[state] = std::move(image);
    setNeedsDisplay();
}

void Button::setTitle(std::string title, ControlState state)
{
    m_titles[state] = std::move(title);
    updateTitleLabel();
}

void Button::setTitleColor(Color color, ControlState state)
{
    m_titleColors[state] = std::move(color);
    updateTitleLabel();
}

std::string Button::currentTitle() const
{
    // An empty title set for Highlighted counts as found: with "Play" for Normal and "" for
    // Highlighted, the title vanishes while pressed.
    if (auto it = m_titles.find(currentState()); it != m_titles.end())
        return it->second;
    if (auto it = m_titles.find(ControlState::Normal); it != m_titles.end())
        return it->second;
    return {};
}

Color Button::currentTitleColor() const
{
    if (auto it = m_titleColors.find(currentState()); it != m_titleColors.end())
        return it->second;
    if (auto it = m_titleColors.find(ControlState::Normal); it != m_titleColors.end())
        return it->second;
    return Color::whiteColor();
}

std::shared_ptr<Image> Button::currentBackgroundImage() const
{
    // Unlike a title, a null image stored for the current state falls through to the Normal one.
    if (auto it = m_backgroundImages.find(currentState()); it != m_backgroundImages.end() && it->second)
        return it->second;
    if (auto it = m_backgroundImages.find(ControlState::Normal); it != m_backgroundImages.end())
        return it->second;
    return nullptr;
}

void Button::updateTitleLabel()
{
    m_titleLabel->setText(currentTitle());
    m_titleLabel->setTextColor(currentTitleColor());
    setNeedsDisplay();
}

bool Button::keyPressed(const KeyPress& press)
{
    if (press.key != Key::Return && press.key != Key::Space)
        return false;
    // A disabled button sends nothing but still reports the key as used, so the caller sees it as
    // taken.
    if (isEnabled())
        sendActionsForControlEvent(ControlEvent::TouchUpInside);
    return true;
}

void Button::setHighlighted(bool highlighted)
{
    if (highlighted == isHighlighted())
        return;
    // The base class must store the flag first, because updateTitleLabel picks title and colour
    // through isHighlighted.
    Control::setHighlighted(highlighted);
    updateTitleLabel();
}

void Button::layoutSubviews()
{
    // The title is centred: the label spans the button and centres its text both ways.
    m_titleLabel->setFrame(bounds());
}

void Button::draw(GraphicsContext& context)
{
    if (auto image = currentBackgroundImage())
        context.drawImage(*image, bounds());
}

void Button::dumpProperties(core::Value& object) const
{
    Control::dumpProperties(object);
    // Dumps what shows now, so a pressed button reports its highlighted title.
    object["title"] = currentTitle();
    object["titleColor"] = dumpColor(currentTitleColor());
}

}
