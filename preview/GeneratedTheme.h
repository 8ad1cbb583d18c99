#pragma once

#include "palette/ThemeGenerator.h"
#include "preview/ThemeFixes.h"

#include <vector>

namespace tintwright {

// A generated theme (ThemeGenerator) as catalogue keys: every key of the binding table that plays a part
// takes the part's colour, kept as a saved theme keeps it (eight bits a component).
class GeneratedTheme {
public:
    static std::vector<KeyChange> changes(const ui::Color& seed, Scheme scheme, Harmony harmony);
};

}
