#pragma once

#include "palette/ContrastFix.h"
#include "preview/PreviewTheme.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tintwright {

// One text of the preview against what lies behind it.
struct TextPair {
    std::string_view part;                        // the preview part that carries the text
    std::string_view textKey;                     // the key of the text's colour
    std::vector<std::string_view> backgroundKeys; // the keys of what lies behind it
    TextOnLayers colors;                          // the text's colour over its background's, as drawn
    double ratio { 0 };                           // the lowest contrast ratio over the backgrounds
    // Over the photo behind the conversation, the ratio is the one its worst 5 % of pixels give
    // (PhotoReadability); the fixes of a failing text are the least veil that passes and black or white
    // text, whichever passes (better), if either does.
    bool onPhoto { false };
    std::optional<double> dimThatPasses;
    std::optional<ui::Color> textThatPasses;

    bool passes() const;
};

// The texts the preview checks, each against what lies behind it: every balloon text against both ends
// of its balloon's gradient, the link on both sent balloons, timestamps on the conversation background,
// names, previews and dates on the list background. Translucent colours are composited over what is
// behind them first; the conversation background is opaque (a JPEG), the list lies over black.
class TextPairs {
public:
    static std::vector<TextPair> of(const PreviewTheme& theme);
    // The lowest ratio of the part's pairs; none for a part without a text.
    static std::optional<double> lowestRatio(const std::vector<TextPair>& pairs, std::string_view part);
};

}
