#include "model/ThemeLock.h"

#include "platform/core/Files.h"

#include <fmt/format.h>

namespace tintwright {

std::optional<core::FolderLock> ThemeLock::take(const ThemeLocations& locations, core::FolderLock::Access access,
    core::FolderLock::Refusal& refusal)
{
    if (auto error = core::Files::createFolders(locations.savedCopyFolder, 0755)) {
        refusal = { error, std::nullopt };
        return std::nullopt;
    }
    return core::FolderLock::take(locations.savedCopyFolder, access, wait, refusal);
}

std::string ThemeLock::message(const core::FolderLock::Refusal& refusal)
{
    return fmt::format("Could not lock {}: {}", refusal.error.path().string(), refusal.reason());
}

}
