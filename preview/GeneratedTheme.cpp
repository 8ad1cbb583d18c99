/*
 * Generates a theme from a seed rounded to its stored form, handing the generator the same
 * rounding, and lists a colour for the bindings that have a role, skipping the others.
 */
#include "preview/GeneratedTheme.h"

#include "model/HexColor.h"
#include "preview/ThemeBindings.h"

namespace tintwright {

std::vector<KeyChange> GeneratedTheme::changes(const ui::Color& seed, Scheme scheme, Harmony harmony)
{
    auto stored = [](const ui::Color& color) { return HexColor::storedColor(color); };
    auto theme = ThemeGenerator::generate(stored(seed), scheme, harmony, stored);
    std::vector<KeyChange> changes;
    for (const auto& binding : ThemeBindings::all()) {
        if (binding.role)
            changes.push_back({ binding.key, theme[*binding.role] });
    }
    return changes;
}

}
