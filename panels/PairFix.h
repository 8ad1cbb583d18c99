#pragma once

#include "platform/graphics/Color.h"
#include "preview/TextPairs.h"
#include "preview/ThemeFixes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// One way the fix panel offers to make a text readable: new colours for keys, or a deeper veil over the
// photo behind the conversation.
struct FixOffer {
    std::string what;                 // "Text", "Background" or "Dim"
    std::vector<ui::Color> swatches;  // the new colours, in the order of `changes`
    std::string detail;               // the new colours or veil, and the ratio it gives
    std::vector<KeyChange> changes;
    std::optional<double> dim;
};

// What the fix panel shows for the text a badge marks: the worst of the part's pairs, its ratio and APCA's
// Lc, and the fixes `check --suggest` gives for it (ThemeFixes; over the photo, the veil that passes and the
// text colour that does), the smaller change first; where there are fewer than two, why.
struct PairFix {
    std::string part;
    std::string pair;    // "timestamp-text-color on list-background-image"
    std::string score;   // "2.31:1, Lc 45.2"
    bool passes { false };
    std::vector<FixOffer> offers;
    std::string whyNot;

    // None when the part carries no text.
    static std::optional<PairFix> of(const std::vector<TextPair>& pairs, std::string_view part);
};

}
