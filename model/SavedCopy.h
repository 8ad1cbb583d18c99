#pragma once

#include "model/ThemeElement.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace tintwright {

// The saved copy: the theme property list of the last save, kept in the documents folder, from
// which the next start restores the user's settings. The theme folder's own Info.plist has the same
// form and is read the same way.
class SavedCopy {
public:
    // A larger file counts as unreadable: no save writes one, and reading it would cost the start.
    static constexpr std::uintmax_t maxBytes = 16 * 1024 * 1024;

    // What lies at a property list's path.
    struct Contents {
        std::optional<core::Value> dictionary; // the dictionary, when one could be read
        // Why something that is there gives no dictionary ("not a property list", "Permission
        // denied", "larger than 16 MiB", ...); empty when it could be read or nothing is there.
        std::string problem;
    };

    // <documents folder>/Tintwright/Info.plist
    static std::filesystem::path defaultPath();

    // Reads a property list file whose root is a dictionary. Nothing at the path (a dangling link
    // included) gives neither a dictionary nor a problem.
    static Contents read(const std::filesystem::path& path);

    // Overlays each record with the saved value under its "key". A value is used unless it is
    // missing, null, or the text "(null)" or "null". It goes into "value" when the catalogue's
    // "value" is not null, otherwise into "color", and there only when it is a text: a number or a
    // list there would be no colour to draw, so the record keeps the catalogue's colour.
    static void restore(const ThemeElementList& records, const core::Value& saved);

    // Moves what is at `path` to "<path>.unreadable" beside it, or, when that is taken,
    // "<path>.unreadable.1", ".2", ...: an earlier unreadable copy is never replaced. Returns the new
    // path, or empty with `error` set.
    static std::filesystem::path moveAside(const std::filesystem::path& path, std::error_code& error);
};

}
