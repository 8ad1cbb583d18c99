#pragma once

#include "palette/LightnessSearch.h"
#include "palette/Vision.h"
#include "platform/graphics/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace tintwright {

// A text and what lies behind it: the layers drawn behind the text (the ends of a gradient, each maybe
// translucent) over an opaque backdrop. The text, maybe translucent too, is composited over each layer
// as it shows; its lowest ratio over the layers is its contrast.
struct TextOnLayers {
    ui::Color text;
    std::vector<ui::Color> layers;
    ui::Color backdrop;

    // The layers as they show over the backdrop.
    std::vector<ui::Color> shownLayers() const;
    double lowestRatio() const;
    // APCA's Lc over the layer where it is weakest (the smallest in size), as advice.
    double weakestLightnessContrast() const;
    // The lowest ratio as the kind of vision sees it: the text composited first, then both simulated.
    double lowestRatioAs(Vision vision) const;
};

// Fixes for texts below a contrast ratio, found along OKLCH lightness (LightnessSearch): the text moved
// to the nearest colour that reaches the ratio on everything behind it, or the layers behind it moved by
// one lightness step together (so a gradient keeps its shape) until every text on them reaches it.
// `stored` gives a colour as the theme keeps it (LightnessSearch).
class ContrastFix {
public:
    struct Suggestion {
        std::vector<ui::Color> colors;  // the text's new colour, or the layers' new colours in order
        double ratio { 0 };             // the lowest ratio it gives
        double distance { 0 };          // ΔE_OK of the largest change
    };
    // A suggestion, or why there is none.
    struct Outcome {
        std::optional<Suggestion> suggestion;
        std::string whyNot;
    };

    using Store = LightnessSearch::Store;

    // The one text colour of every use (the same text over different backgrounds) moved.
    static Outcome moveText(const std::vector<TextOnLayers>& uses, double minimumRatio, const Store& stored);
    // The layers every use shares moved, with every text on them.
    static Outcome moveLayers(const std::vector<TextOnLayers>& uses, double minimumRatio, const Store& stored);
};

}
