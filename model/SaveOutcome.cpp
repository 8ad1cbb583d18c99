/*
 * Builds the result and alert text for either end of a save.
 */
#include "model/SaveOutcome.h"

#include <fmt/format.h>

namespace tintwright {

SaveOutcome SaveOutcome::saved(std::string_view themeName)
{
    std::string message(savedMessage);
    // The 12 is the quoted name's length, 10 letters and two quotes; savedMessage must keep that
    // text, or find gives npos and replace throws.
    if (themeName != "Tintwright")
        message.replace(message.find("\"Tintwright\""), 12, fmt::format("\"{}\"", themeName));
    return SaveOutcome(true, std::move(message));
}

SaveOutcome SaveOutcome::notSaved(const core::Failure& failure)
{
    return SaveOutcome(false,
        fmt::format("The theme could not be written to {}: {}.", failure.path().string(), failure.message()));
}

}
