#pragma once

#include "photo/PhotoFormat.h"
#include "photo/PhotoPlacement.h"
#include "platform/core/Result.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tintwright {

// The photo chosen for behind the conversation, as it is kept beside the saved copy so that the next start
// shows it placed the same way and can place it anew: the original file's bytes as given
// ("Background.<ext>") and its placement ("Background.json").
struct BackgroundPhoto {
    static constexpr std::string_view placementFileName = "Background.json";
    // Larger than any photo a phone takes; a larger file is refused before it is read into memory.
    static constexpr std::uintmax_t maximumOriginalBytes = 256u << 20;
    // The file names an original may be kept under, one for each format.
    static std::string originalFileName(PhotoFormat format);

    std::string original;
    PhotoFormat format { PhotoFormat::Jpeg };
    PhotoPlacement placement;

    // Background.json's text: the placement and the original's file name, e.g. {"photo": "Background.heic",
    // "zoom": 1.5, "focus": [0.5, 0.4], "dim": 0.2, "blur": 8}.
    std::string placementJson() const;

    // The photo kept in the folder, or nothing when none is kept. Fails, saying "<path>: <why>", when
    // Background.json or the original it names cannot be used.
    // Read under the folder's lock (core::FolderLock), shared, which a save holds exclusively while it
    // replaces the two files, so that the photo and its placement come from one save; a save under way is
    // waited for up to `wait`, and one that takes longer fails the read ("Could not lock <lock file>:
    // process 1234 is using it"). The caller must not hold that lock itself.
    static core::Result<std::optional<BackgroundPhoto>> readKept(const std::filesystem::path& folder,
        std::chrono::milliseconds wait);
};

}
