#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// One entry of a theme folder, with its path relative to the folder ("UIKit", "UIKit/x@2x.png"): a file, a
// folder or a symbolic link.
struct ThemeFile {
    std::string path;
    bool folder { false };
    std::string bytes; // empty for a folder or a link
    std::string link;  // a symbolic link's target as written in the link; empty for a file or a folder

    bool isLink() const { return !link.empty(); }
    bool isFile() const { return !folder && !isLink(); }
};

// A theme folder's entries, parents before their children, in a stable (sorted) order, so archives made
// from the same folder list the same entries in the same order. A theme is a few images and a property
// list, so it is held in memory whole.
class ThemeFiles {
public:
    // No single file of a theme comes near this; anything claiming more is refused rather than read.
    static constexpr std::uint64_t maxFileSize = 64u << 20;

    // Reads the folder's regular files, folders, and the symbolic links that point inside the folder (as
    // links, never followed). A link pointing outside is left out, with a log line naming it, and so are
    // other special entries, so nothing from outside the folder can travel with the theme. Fails, naming
    // the path and the reason, when the folder or a file cannot be read or a file is larger than maxFileSize.
    static core::Result<std::vector<ThemeFile>> read(const std::filesystem::path& folder);

    // The same for the theme a save wrote, which push and export send: without an Info.plist in the folder
    // there is no saved theme yet, and the message says so.
    static core::Result<std::vector<ThemeFile>> readSaved(const std::filesystem::path& folder);

    // Whether the target of a link at `linkPath` (relative to a folder), taken from the folder holding the
    // link, stays inside that folder: relative, and never climbing above it.
    static bool staysInside(std::string_view linkPath, std::string_view target);
};

}
