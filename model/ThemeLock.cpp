/*
 * The folder is created first because the lock is taken on it; a failed creation returns early.
 */
#include "model/ThemeLock.h"

#include "platform/core/Files.h"

namespace tintwright {

core::Result<core::FolderLock> ThemeLock::take(const ThemeLocations& locations, core::FolderLock::Access access)
{
    TRY(core::Files::createFolders(locations.savedCopyFolder, 0755));
    return core::FolderLock::take(locations.savedCopyFolder, access, wait);
}

}
