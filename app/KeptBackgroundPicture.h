#pragma once

#include "photo/PhotoPlacement.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace tintwright {

class ThemePreview;

// The photo behind the conversation for `preview` and `check`. For the theme a save would write now, the
// photo kept beside the saved copy, placed as a save places it; for another theme's folder (--theme), its
// own ListBackground@2x.jpg when that is a photo, not one flat colour, placed as it is, as import takes
// it. A theme whose image is one colour shows its colour.
class KeptBackgroundPicture {
public:
    // Gives the preview the photo of the theme (none: the one a save would write now); one that cannot be
    // read is logged and left out.
    static void showIn(ThemePreview& preview, const std::optional<std::filesystem::path>& theme);
};

}
