#pragma once

#include "platform/graphics/Color.h"

#include <fmt/format.h>

#include <string>

namespace ui {

// "#RRGGBBAA": each component times 255, truncated (0.5 gives 7F), held to 0..255 (NaN as 0), in
// upper-case hex; always nine characters. A pattern colour writes its plain components. Header-only, so
// that code which knows colours only as values (the model) can write them without the drawing library.
inline std::string hexTextForColor(const Color& color)
{
    auto byte = [](double component) -> unsigned {
        if (!(component > 0))
            return 0;
        if (component >= 1)
            return 255;
        return static_cast<unsigned>(component * 255);
    };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(color.red()), byte(color.green()), byte(color.blue()),
        byte(color.alpha()));
}

}
