#pragma once

#include "model/ThemeElement.h"
#include "palette/ThemeGenerator.h"
#include "platform/core/Value.h"
#include "preview/ThemeFixes.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {
class Image;
}

namespace tintwright {

// A whole theme generated from a colour of the photo behind the conversation (GeneratedTheme), in the
// scheme whose timestamps read over the photo under the least veil, and that veil. `generate
// --from-photo` and the window's swatches both make their theme here.
struct PhotoTheme {
    Scheme scheme { Scheme::Light };
    std::vector<KeyChange> changes;
    // The least veil under which the timestamps read: 0 when they read already; none when no veil makes
    // them (the scheme is then the one asked for, or light).
    std::optional<double> dim;

    // `placed` is the photo as placed on the page, without a veil (PlacedPhoto at any scale); the scheme
    // is the one given, or else the better of light and dark. The theme dictionary and records are the
    // editor's, the generated colours taking the place of their own.
    static PhotoTheme generate(const core::Value& predefinedDict, const ThemeElementList& records, const ui::Color& seed,
        Harmony harmony, std::optional<Scheme> scheme, std::shared_ptr<const ui::Image> placed);

    // The records with the changes' colours: copies of those the changes touch, the others shared.
    static ThemeElementList withChanges(const ThemeElementList& records, const std::vector<KeyChange>& changes);
};

}
