#pragma once

#include "platform/core/Value.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tintwright {

// The theme property list a command looks at: the Info.plist of a theme folder, an Info.plist itself (XML
// or binary), or, without a path, the one a save would write now (the catalogue and the saved copy).
class ThemeArgument {
public:
    // The theme, or a message saying why the path gives none.
    struct Loaded {
        std::optional<core::Value> propertyList;
        std::string problem;
    };
    static Loaded load(const std::optional<std::filesystem::path>& path);
};

}
