#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tintwright {

// The kinds of colour vision the preview can be drawn as and the check judges distinctions under.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

// Their names: the lower-case one of the command line and the script ("protanopia"), and the title
// the preview's switch shows ("Protanopia").
class Visions {
public:
    static constexpr std::array<Vision, 5> all { Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
        Vision::Tritanopia, Vision::Achromatopsia };

    static std::string_view name(Vision vision);
    static std::string_view title(Vision vision);
    static std::optional<Vision> named(std::string_view name);
    // "normal, protanopia, deuteranopia, tritanopia, achromatopsia", for messages and help.
    static std::string_view acceptedNames();
};

}
