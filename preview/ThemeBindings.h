#pragma once

#include "palette/ThemeGenerator.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// How the preview reads a theme entry.
enum class BindingKind {
    Color,       // a colour text; anything else (absent, not a text, not a colour) gives the default
    ImageColor,  // a colour text saved as a JPEG: "" is no colour, black once flattened
    Style,       // one of the texts "rounded", "square", "classic"
    FontSize,    // a number of points, 10 to 24 (what two lines in a balloon hold)
    Strength,    // a number from 0 to 1
    Switch,      // true or false (a number counts as false when 0)
};

// One catalogue key: what kind of value it holds, the value drawn when the theme has none that fits,
// the preview parts it changes, and for a colour the part of a theme it plays (what a generated theme
// fills it with).
struct KeyBinding {
    std::string key;
    BindingKind kind;
    core::Value defaultValue;
    std::vector<std::string_view> parts;
    std::optional<ColorRole> role {};
};

// The one table binding each catalogue key to the parts it colours or shapes, and to its default (the
// catalogue's own starting value).
class ThemeBindings {
public:
    static const std::vector<KeyBinding>& all();
    // The binding of the key; throws std::out_of_range for a key the preview does not know.
    static const KeyBinding& of(std::string_view key);
    // The binding of the key, or null for a key the preview does not know.
    static const KeyBinding* find(std::string_view key);
    // The keys that change the part, in table order.
    static std::vector<std::string_view> keysOfPart(std::string_view part);
};

}
