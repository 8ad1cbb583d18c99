#pragma once

#include "photo/Photo.h"
#include "platform/graphics/Color.h"

#include <vector>

namespace tintwright {

// The dominant colours of a photo, for a theme drawn from it: libimagequant's quantizer on a copy reduced
// to about 256 x 256 pixels, its colours ranked by how much of the picture each covers and how colourful
// it is, and colours within 0.05 of a better-ranked one in OKLab merged into it; a colour covering less
// than 1 % of the picture is left out.
class PhotoPalette {
public:
    static constexpr int colours = 6;
    static constexpr int reducedSide = 256;
    static constexpr double mergeDistance = 0.05;
    // Less of the picture than this is no dominant colour (the blends along an edge, say).
    static constexpr double minimumCoverage = 0.01;

    struct Swatch {
        ui::Color color;
        // The share of the reduced picture's pixels it stands for, merged colours included.
        double coverage { 0 };
        // What it is ranked by: its coverage, weighted up by its OKLCH chroma.
        double score { 0 };
    };

    // Up to six swatches, the best first; fewer for a photo of fewer distinct colours. Empty only when the
    // quantizer fails (out of memory).
    static std::vector<Swatch> of(const Photo& photo);
};

}
