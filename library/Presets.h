#pragma once

#include "platform/core/Result.h"
#include "platform/core/Value.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// The built-in themes a new theme can start from: one property list each, presets/NAME.plist in the
// resource folder, holding a theme's colours and options as a save writes them.
class Presets {
public:
    // <resource folder>/presets
    static std::filesystem::path folder();

    // The presets' names, in order.
    static std::vector<std::string> names();

    // The preset named `name` (without regard to case): its property list. Fails naming the presets there
    // are when none has that name.
    static core::Result<core::Value> read(std::string_view name);
};

}
