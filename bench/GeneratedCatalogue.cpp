/*
 * Builds a JSON array of elements from their index alone, so the same count always gives the same
 * text.
 */
#include "bench/GeneratedCatalogue.h"

#include "platform/core/Value.h"

#include <fmt/format.h>

#include <cstdint>

namespace bench {

std::string GeneratedCatalogue::text(int count)
{
    core::Value catalogue = core::Value::array();
    for (int index = 0; index < count; ++index) {
        // Indexes 5, 11, 17 and so on carry options and a value with a null colour; the others
        // carry a colour and leave those two null.
        bool option = index % 6 == 5;
        // Spread the colours so that neighbouring rows differ.
        uint32_t rgb = (static_cast<uint32_t>(index) * 2654435761u) >> 8;
        // The colour product wraps at 32 bits and its top 24 bits are kept: index 1 gives
        // #9E3779FF.
        catalogue.push_back(core::Value {
            { "key", fmt::format("element-{}", index) },
            { "name", fmt::format("Element {}", index) },
            { "description", fmt::format("What element {} colours in the messaging screens", index) },
            { "color", option ? core::Value(nullptr) : core::Value(fmt::format("#{:06X}FF", rgb & 0xFFFFFF)) },
            { "options", option ? core::Value { { "Small", 14 }, { "Medium", 16 }, { "Large", 18 } } : core::Value(nullptr) },
            { "value", option ? core::Value(16) : core::Value(nullptr) },
            { "section", fmt::format("Section {:03}", index / elementsPerSection) },
        });
    }
    return catalogue.dump();
}

}
