/*
 * Ties each kind of vision to its lower-case name and its title in one table, which lookups scan
 * in either direction.
 */
#include "palette/Vision.h"

namespace tintwright {

namespace {

struct Names {
    Vision vision;
    std::string_view name;
    std::string_view title;
};

constexpr Names names[] = {
    { Vision::Normal, "normal", "Normal" },
    { Vision::Protanopia, "protanopia", "Protanopia" },
    { Vision::Deuteranopia, "deuteranopia", "Deuteranopia" },
    { Vision::Tritanopia, "tritanopia", "Tritanopia" },
    { Vision::Achromatopsia, "achromatopsia", "Achromatopsia" },
};

const Names& namesOf(Vision vision)
{
    for (const auto& entry : names) {
        if (entry.vision == vision)
            return entry;
    }
    // A value with no entry counts as normal vision, so Normal has to stay first in the table.
    return names[0];
}

}

std::string_view Visions::name(Vision vision)
{
    return namesOf(vision).name;
}

std::string_view Visions::title(Vision vision)
{
    return namesOf(vision).title;
}

// The match is exact, case included: "protanopia" is found, "Protanopia" gives nullopt.
std::optional<Vision> Visions::named(std::string_view name)
{
    for (const auto& entry : names) {
        if (entry.name == name)
            return entry.vision;
    }
    return std::nullopt;
}

std::string_view Visions::acceptedNames()
{
    // Separate from the table, so a name added there has to be added here too.
    return "normal, protanopia, deuteranopia, tritanopia, achromatopsia";
}

}
