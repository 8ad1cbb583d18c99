#pragma once

// Finding the views a test taps by what they show, for buttons a screen keeps to itself.

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <memory>
#include <string_view>
#include <vector>

namespace testsupport {

// Every button under the view (not the view itself) whose current title is `title`, depth first in
// back-to-front order.
inline std::vector<std::shared_ptr<ui::Button>> buttonsTitled(ui::View& view, std::string_view title)
{
    std::vector<std::shared_ptr<ui::Button>> found;
    for (const auto& child : view.subviews()) {
        if (auto button = std::dynamic_pointer_cast<ui::Button>(child); button && button->currentTitle() == title)
            found.push_back(button);
        for (auto& deeper : buttonsTitled(*child, title))
            found.push_back(std::move(deeper));
    }
    return found;
}

// The first of those buttons, or null.
inline std::shared_ptr<ui::Button> findButton(ui::View& view, std::string_view title)
{
    auto found = buttonsTitled(view, title);
    return found.empty() ? nullptr : found.front();
}

// The first of the window's own children of that class (an alert or an action sheet while it shows), or null.
template<typename Overlay>
std::shared_ptr<Overlay> topmost(ui::View& window)
{
    for (const auto& child : window.subviews()) {
        if (auto overlay = std::dynamic_pointer_cast<Overlay>(child))
            return overlay;
    }
    return nullptr;
}

inline ui::Point centerOf(ui::Rect rect) { return ui::Point { rect.midX(), rect.midY() }; }

}
