#pragma once

#include "platform/graphics/TextLayout.h"
#include "preview/PageCanvas.h"

#include <string>

namespace tintwright {

// The parts of a page the theme does not colour: the status bar with its fixed time (9:41, so pictures
// repeat) and the navigation bar with its title and back button. Holds its text layouts between draws.
class PageChrome {
public:
    static constexpr double statusBarHeight = 20;
    static constexpr double navigationBarHeight = 44;
    static constexpr double top = statusBarHeight + navigationBarHeight;

    // `leftButton` is the text at the bar's left end.
    PageChrome(const std::string& title, const std::string& leftButton);

    void draw(PageCanvas& canvas, double width);

private:
    ui::TextLayout m_time;
    ui::TextLayout m_title;
    ui::TextLayout m_leftButton;
};

}
