/*
 * Builds a theme's text pairs and colour distinctions afresh and asks each entry whether it
 * passes; both kinds weigh the same in the failing and checked counts.
 */
#include "preview/CheckTally.h"

#include "preview/TextPairs.h"
#include "preview/ThemeDistinctions.h"

#include <algorithm>

namespace tintwright {

CheckTally CheckTally::of(const PreviewTheme& theme)
{
    auto pairs = TextPairs::of(theme);
    auto distinctions = ThemeDistinctions::of(theme);
    auto failing = std::count_if(pairs.begin(), pairs.end(), [](const auto& pair) { return !pair.passes(); })
        + std::count_if(distinctions.begin(), distinctions.end(), [](const auto& pair) { return !pair.passes(); });
    return CheckTally { static_cast<std::size_t>(failing), pairs.size() + distinctions.size() };
}

}
