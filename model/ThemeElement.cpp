/*
 * Finds an option by its exact title, the first match winning; the pointer returned points into
 * the element's own options.
 */
#include "model/ThemeElement.h"

namespace tintwright {

const ThemeOption* ThemeElement::optionTitled(std::string_view title) const
{
    if (!options)
        return nullptr;
    for (const auto& option : *options) {
        if (option.title == title)
            return &option;
    }
    return nullptr;
}

}
