#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "preview/TextPairs.h"
#include "preview/ThemeDistinctions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// A new colour for one catalogue key.
struct KeyChange {
    std::string key;
    ui::Color color;
};

// One way to fix a failing pair or distinction: the keys it changes and what it gives.
struct ThemeSuggestion {
    std::string_view moves;  // "text", "background" or the part a distinction fix moves
    std::vector<KeyChange> changes;
    double ratio { 0 };      // the pair's lowest ratio after the change (0 for a distinction)
    double distance { 0 };   // ΔE_OK of the largest change
};

// The suggestions for one item, the smaller change first, and, where there is none (or only one), why.
struct ThemeFix {
    std::vector<ThemeSuggestion> suggestions;
    std::string whyNot;
};

// Fixes for the theme's failing text pairs and distinctions, all along OKLCH lightness (ContrastFix).
// A text is moved against everything behind it wherever it is drawn (the link on both sent balloons); a
// background together with every text drawn on it. Colours are judged as a saved theme keeps them
// (eight bits a component).
class ThemeFixes {
public:
    // The text moved, and the background moved, for the pair at `index` of `pairs`.
    static ThemeFix forPair(const std::vector<TextPair>& pairs, std::size_t index);
    // The second part moved until the two look apart under every kind of vision.
    static ThemeFix forDistinction(const ThemeDistinction& distinction);

    // The changes "Fix All" makes: the first suggestion of every failing distinction, then of every
    // failing pair (the first that keeps the distinctions holding), each found on the theme as the ones
    // before left it; repeated while one fix undoes another. A key changed twice appears once, with its
    // last colour.
    static std::vector<KeyChange> fixAll(const core::Value& propertyList);

    // The property list with the changes written in (as colour texts).
    static core::Value applied(core::Value propertyList, const std::vector<KeyChange>& changes);
};

}
