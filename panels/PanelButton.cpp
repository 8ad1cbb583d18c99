/*
 * Builds the small text buttons of the panels and switches them between a plain and a chosen look.
 */
#include "panels/PanelButton.h"

#include "platform/ui/Button.h"

namespace tintwright {

namespace {

const ui::Color face { 0.9, 0.9, 0.92, 1 };
const ui::Color chosenFace { 0.15, 0.15, 0.17, 1 };
const ui::Color title { 0.1, 0.1, 0.12, 1 };

}

std::shared_ptr<ui::Button> panelButton(std::string text, std::function<void()> action)
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setTitle(std::move(text), ui::ControlState::Normal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(11));
    button->setCornerRadius(4);
    button->setClipsToBounds(true);
    // Gives a new button its first face and title colours.
    showPanelButtonChosen(*button, false);
    // The action is called without a test, so it must not be empty: calling an empty
    // `std::function` throws.
    button->addTarget([action = std::move(action)](ui::Control&) { action(); }, ui::ControlEvent::TouchUpInside);
    return button;
}

void showPanelButtonChosen(ui::Button& button, bool chosen)
{
    // Both colours are set on each call, so a button returns fully to its plain look.
    button.setBackgroundColor(chosen ? chosenFace : face);
    button.setTitleColor(chosen ? ui::Color::whiteColor() : title, ui::ControlState::Normal);
}

}
