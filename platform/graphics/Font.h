#pragma once

#include <string>

namespace ui {

// The system font at a size in points, plain or bold: Nimbus Sans, a face with the proportions of the
// phone's own (Helvetica's metrics), chosen by name through fontconfig. The desktop's usual Sans runs a
// tenth wider, and the phone's screens are laid out for the narrower face.
struct Font {
    double pointSize { 17 };
    bool bold { false };

    static constexpr Font systemFontOfSize(double size) { return Font { size, false }; }
    static constexpr Font boldSystemFontOfSize(double size) { return Font { size, true }; }
    static constexpr const char* family() { return "Nimbus Sans"; }

    bool operator==(const Font&) const = default;
};

}
