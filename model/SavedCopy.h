#pragma once

#include "model/ThemeElement.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tintwright {

// The saved copy: the theme property list of the last save, kept in the documents folder, from
// which the next start restores the user's settings. The theme folder's own Info.plist has the same
// form and is read the same way.
class SavedCopy {
public:
    // A larger file counts as unreadable: no save writes one, and reading it would cost the start.
    static constexpr std::uintmax_t maxBytes = 16 * 1024 * 1024;

    // <documents folder>/Tintwright/Info.plist
    static std::filesystem::path defaultPath();

    // Reads a property list file whose root is a dictionary: the dictionary, or nothing when nothing is at
    // the path (a dangling link included). Something there that gives no dictionary fails, saying why
    // ("not a property list, or cut short", "Permission denied", "larger than 16 MiB", ...).
    static core::Result<std::optional<core::Value>> read(const std::filesystem::path& path);

    // Overlays each record with the saved value under its "key". A value is used unless it is
    // missing, null, or the text "(null)" or "null". It goes into "value" when the catalogue's
    // "value" is not null, otherwise into "color", and there only when it is a text: a number or a
    // list there would be no colour to draw, so the record keeps the catalogue's colour.
    static void restore(const ThemeElementList& records, const core::Value& saved);

    // Moves what is at `path` to "<path>.unreadable" beside it, or, when that is taken,
    // "<path>.unreadable.1", ".2", ...: an earlier unreadable copy is never replaced. Gives the new path.
    static core::Result<std::filesystem::path> moveAside(const std::filesystem::path& path);
};

}
