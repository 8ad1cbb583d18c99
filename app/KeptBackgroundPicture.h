#pragma once

#include "photo/PhotoPlacement.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace tintwright {

class ThemePreview;

// The photo behind the conversation for `preview` and `check` when they look at the theme a save would
// write now: the photo kept beside the saved copy, placed as a save places it. Another theme (--theme)
// is looked at as its property list says, with its colour.
class KeptBackgroundPicture {
public:
    // Gives the preview the kept photo when `theme` is none; one that cannot be read is logged and left out.
    static void showIn(ThemePreview& preview, const std::optional<std::filesystem::path>& theme);
};

}
