#pragma once

#include "model/ThemeElement.h"

#include <filesystem>
#include <optional>

namespace tintwright {

// The saved copy: the theme property list of the last save, kept in the documents folder, from
// which the next start restores the user's settings.
class SavedCopy {
public:
    // <documents folder>/Tintwright/Info.plist
    static std::filesystem::path defaultPath();

    // The saved dictionary; nothing when nothing is at the path or it cannot be read as a dictionary.
    static std::optional<core::Value> read(const std::filesystem::path& path);

    // Overlays each record with the saved value under its "key". A value is used unless it is
    // missing, null, or the text "(null)" or "null". It goes into "value" when the catalogue's
    // "value" is not null, otherwise into "color", and there only when it is a text: a number or a
    // list there would be no colour to draw, so the record keeps the catalogue's colour.
    static void restore(const ThemeElementList& records, const core::Value& saved);
};

}
