#pragma once

#include "platform/core/Result.h"
#include "platform/graphics/Color.h"

#include <functional>
#include <optional>
#include <string>

namespace tintwright {

// What a new theme starts from: the catalogue's defaults, a built-in preset, or a colour the generator
// makes a whole theme from (as `tintwright generate --from` does).
struct NewThemeSource {
    std::optional<std::string> preset;
    std::optional<ui::Color> seed;
};

// What the gallery asks of the program around it, which holds the editor and its saves: which theme the
// window has open, opening another, making a new one as `tintwright new` does, and renaming the open one
// (the editor goes along with it). The gallery does the rest through the library itself.
class GalleryHost {
public:
    virtual ~GalleryHost() = default;

    virtual std::string openThemeName() const = 0;
    // Opens the theme in the editor once the question about unsaved choices has been answered as closing
    // the window asks it (at once when there are none); `opened` is called once it is open, and not at
    // all when the answer was Cancel or the theme could not be opened (the user is told why).
    virtual void openTheme(const std::string& name, std::function<void()> opened) = 0;
    // A new theme of that name, saved once so its theme folder is there for the phone.
    virtual core::Result<void> makeTheme(const std::string& name, const NewThemeSource& source) = 0;
    // Renames the theme the window has open, which stays open under its new name, its unsaved choices
    // kept.
    virtual core::Result<void> renameOpenTheme(const std::string& to) = 0;
};

}
