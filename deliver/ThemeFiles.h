#pragma once

#include "deliver/DeliveryResult.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tintwright {

// One entry of a theme folder, with its path relative to the folder ("UIKit", "UIKit/x@2x.png").
struct ThemeFile {
    std::string path;
    bool folder { false };
    std::string bytes; // empty for a folder
};

// A theme folder's entries, parents before their children, in a stable (sorted) order, so archives made
// from the same folder list the same entries in the same order. A theme is a few images and a property
// list, so it is held in memory whole.
class ThemeFiles {
public:
    // No single file of a theme comes near this; anything claiming more is refused rather than read.
    static constexpr std::uint64_t maxFileSize = 64u << 20;

    // Reads the folder's regular files and folders. Symbolic links and other special entries are left out
    // (never followed), so nothing from outside the folder can travel with the theme. Fails, naming the
    // path and the reason, when the folder or a file cannot be read or a file is larger than maxFileSize.
    static DeliveryResult read(const std::filesystem::path& folder, std::vector<ThemeFile>& files);

    // The same for the theme a save wrote, which push and export send: without an Info.plist in the folder
    // there is no saved theme yet, and the message says so.
    static DeliveryResult readSaved(const std::filesystem::path& folder, std::vector<ThemeFile>& files);
};

}
