#pragma once

#include "platform/core/Value.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tintwright {

// One themable element of biteSMS: exactly the seven fields of the catalogue, each a value or an
// explicit null. Records are shared: `tableSource` and `newTableSource` hold the same objects, so an
// edit through either is seen through both and by the save.
struct ThemeElement {
    core::Value key;         // text: the property-list key
    core::Value name;        // text: the row title, and how an option choice finds its record
    core::Value description; // text: the line under the name
    core::Value color;       // hex colour text, "" (no colour) or null
    core::Value options;     // null (a colour element) or option title -> option value
    core::Value value;       // null or the current option value
    core::Value section;     // text, or null (listed under "MISSING SECTION")

    // The kind is decided by "options" alone.
    bool isOptionElement() const { return !options.is_null(); }

    // "color" as text for the codec; null reads as the empty text.
    std::string_view colorText() const
    {
        return color.is_string() ? std::string_view(color.get_ref<const std::string&>()) : std::string_view();
    }
};

using ThemeElementList = std::vector<std::shared_ptr<ThemeElement>>;

}
