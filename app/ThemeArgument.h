#pragma once

#include "platform/core/Result.h"
#include "platform/core/Value.h"

#include <filesystem>
#include <optional>

namespace tintwright {

// The theme property list a command looks at: the Info.plist of a theme folder, an Info.plist itself (XML
// or binary), or, without a path, the one a save would write now (the catalogue and the saved copy). A
// theme at a path that gives its balloon colours as the lists the phone reads has them taken from there
// (ThemePropertyList::takeBalloonLists), with a notice saying so.
class ThemeArgument {
public:
    // The theme's property list; the failure says why the path gives none.
    static core::Result<core::Value> load(const std::optional<std::filesystem::path>& path);
};

}
