#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Button;
}

namespace tintwright {

// A button of the panels beside the preview: a small dark title on a light rounded face (white on dark
// when `chosen`), calling `action` on a tap.
std::shared_ptr<ui::Button> panelButton(std::string title, std::function<void()> action);
// Shows the button as the chosen one of a group (a scheme, a harmony), or not.
void showPanelButtonChosen(ui::Button& button, bool chosen);

}
