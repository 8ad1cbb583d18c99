#pragma once

#include "preview/PreviewTheme.h"

#include <cstddef>

namespace tintwright {

// How a theme fares in `check`, counted: every text against what lies behind it, and every pair of
// colours that must stay apart (the colour-vision distinctions).
struct CheckTally {
    std::size_t failing { 0 };
    std::size_t checked { 0 };

    bool passes() const { return failing == 0; }

    static CheckTally of(const PreviewTheme& theme);
};

}
