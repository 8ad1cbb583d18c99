#pragma once

#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// One choice of an option element: the title shown to the user and the value stored in the theme.
struct ThemeOption {
    std::string title;
    core::Value value; // anything the catalogue gives
};

// One themable element of biteSMS, as the catalogue gives it once its format rule has been checked
// (ElementCatalogue): the texts are texts, only option values keep the catalogue's own kinds. Records
// are shared: `tableSource` and the sections hold the same objects, so an edit through either is seen
// through both and by the save.
struct ThemeElement {
    std::string key;                  // the property-list key, unique in the catalogue
    std::string name;                 // the row title, and the title of the choice sheet
    std::string description;          // the line under the name
    std::optional<std::string> color; // hex colour text, "" (no colour) or nothing
    // Nothing for a colour element; the choices of an option element (maybe none), titles in byte order.
    std::optional<std::vector<ThemeOption>> options;
    core::Value value;                // null or the current option value
    std::optional<std::string> section; // the section it is listed under, or nothing (ThemeSections)

    // The kind is decided by "options" alone.
    bool isOptionElement() const { return options.has_value(); }

    // "color" as text for the codec; nothing reads as the empty text.
    std::string_view colorText() const { return color ? std::string_view(*color) : std::string_view(); }

    // The choice titled exactly `title`, or null (also for a colour element).
    const ThemeOption* optionTitled(std::string_view title) const;
};

using ThemeElementList = std::vector<std::shared_ptr<ThemeElement>>;

}
