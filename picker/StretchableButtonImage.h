#pragma once

#include "platform/graphics/Image.h"

#include <memory>
#include <string_view>

namespace tintwright {

// The application's rounded button pictures (the editor's "Save Theme", the picker's buttons): loaded
// by name, their rounded ends (18 points a side) kept whole while the middle stretches to the button.
class StretchableButtonImage {
public:
    // None when the picture cannot be loaded: the button then goes without one rather than failing.
    static std::shared_ptr<ui::Image> named(std::string_view name);
};

}
