#pragma once

#include <string>
#include <string_view>

namespace tintwright {

// The window's title: the theme's name, marked with a leading "*" while there are choices not yet
// saved, as desktop editors mark an edited document.
class WindowTitle {
public:
    static std::string text(std::string_view themeName, bool unsaved);
};

}
