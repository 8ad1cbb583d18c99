/*
 * Picks the resource folder, preferring the one given as an option, and words the message for when
 * there is none.
 */
#include "app/ResourceFolder.h"

#include "platform/core/Paths.h"

#include <fmt/format.h>

namespace tintwright {

namespace fs = std::filesystem;

std::optional<fs::path> ResourceFolder::locate(const std::optional<fs::path>& option, fs::path* lookedIn)
{
    // A given folder is returned unchecked and `lookedIn` is left unset, so a wrong path shows
    // only when its files are read.
    if (option)
        return *option;
    fs::path candidate = core::Paths::besideExecutable(besideProgram);
    if (lookedIn)
        *lookedIn = candidate;
    // With an error code, a missing or unreadable path counts as no folder instead of throwing.
    std::error_code error;
    if (fs::is_directory(candidate, error))
        return candidate;
    return std::nullopt;
}

std::string ResourceFolder::notFoundMessage(const fs::path& lookedIn)
{
    return fmt::format("Cannot start: no resources (the catalogue and the images) at {}, where they lie beside "
                       "an installed or built program. Reinstall Tintwright, or give the folder that holds "
                       "initialDatasource.txt with --resources DIR.",
        lookedIn.string());
}

}
