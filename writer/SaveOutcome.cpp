/*
 * Builds the two possible outcomes; the private constructor leaves these factories as the way to
 * make one with a message.
 */
#include "writer/SaveOutcome.h"

#include <fmt/format.h>

namespace tintwright {

SaveOutcome SaveOutcome::saved()
{
    return SaveOutcome(true, std::string(savedMessage));
}

SaveOutcome SaveOutcome::notSaved(const std::filesystem::path& path, std::string_view reason)
{
    return SaveOutcome(false, fmt::format("The theme could not be written to {}: {}.", path.string(), reason));
}

}
