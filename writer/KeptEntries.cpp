/*
 * Walks the previous folder by mutual recursion: carryFolder() lists names and carryEntry() links,
 * copies, merges or skips each. A clash is noticed only by a name already existing, so the save's
 * own files must be in `into` beforehand.
 */
#include "writer/KeptEntries.h"

#include "platform/core/Files.h"

#include <cerrno>
#include <sys/stat.h>

namespace tintwright {

namespace fs = std::filesystem;

namespace {

core::Result<void> carryFolder(const fs::path& from, const fs::path& into);

core::Result<void> carryEntry(const fs::path& source, const fs::path& destination)
{
    struct stat status;
    if (::lstat(source.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return {}; // gone meanwhile
        return core::Failure::fromErrno(source);
    }
    bool taken = core::Files::entryExists(destination);
    if (!S_ISDIR(status.st_mode))
        return taken ? core::Result<void>() : core::Files::linkOrCopy(source, destination);
    // Where the save has put a file under a folder's name, the file wins and the old folder's
    // contents are not carried.
    if (taken)
        return core::Files::isFolder(destination) ? carryFolder(source, destination) : core::Result<void>();
    // Made open to its owner while it is filled; its own bits are set before it is flushed.
    TRY(core::Files::createFolders(destination, S_IRWXU));
    TRY(carryFolder(source, destination));
    // The mask drops the file type: 040555 becomes 0555, which, set earlier, could have blocked
    // the filling.
    TRY(core::Files::setMode(destination, status.st_mode & 07777));
    return core::Files::syncFolder(destination);
}

core::Result<void> carryFolder(const fs::path& from, const fs::path& into)
{
    for (const auto& name : TRY(core::Files::listFolder(from)))
        TRY(carryEntry(from / name, into / name));
    return {};
}

}

core::Result<void> KeptEntries::carry(const fs::path& previous, const fs::path& into)
{
    if (!core::Files::isFolder(previous))
        return {};
    return carryFolder(previous, into);
}

}
