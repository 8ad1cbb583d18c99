#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// The two orders in which the editor lists texts. Both fold case over all of Unicode ("Émoji" and
// "émoji" are alike, as are "Ωb" and "ωb") and break ties by the exact bytes, so an order never
// depends on where the texts came from. Invalid UTF-8 is ordered as its valid repair.
class TextOrder {
public:
    enum class Kind {
        // Section names: collated as the user's locale orders words (LC_ALL, LC_COLLATE or LANG of
        // the environment, read at each call; the process's own locale stays C, so no number or
        // window title changes form).
        SectionName,
        // Option titles: by Unicode code point after folding, the same in every locale.
        OptionTitle,
    };

    // Whether `a` shows before `b`.
    static bool showsBefore(std::string_view a, std::string_view b, Kind kind);

    // The texts in showing order, each key made once.
    static std::vector<std::string> sorted(std::vector<std::string> texts, Kind kind);
};

}
