#pragma once

#include <string>

namespace ui {

// The system font ("Sans", through fontconfig) at a size in points, plain or bold.
struct Font {
    double pointSize { 17 };
    bool bold { false };

    static constexpr Font systemFontOfSize(double size) { return Font { size, false }; }
    static constexpr Font boldSystemFontOfSize(double size) { return Font { size, true }; }
    static constexpr const char* family() { return "Sans"; }

    bool operator==(const Font&) const = default;
};

}
