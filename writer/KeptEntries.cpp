/*
 * Walks the previous folder and recreates in the new one whatever names are not taken there.
 * carryFolder lists a folder and passes each name to carryEntry, which links or copies a
 * non-folder and calls carryFolder again for a folder. The first error ends the whole walk and is
 * returned; what was carried by then stays in the new folder.
 */
#include "writer/KeptEntries.h"

#include "platform/core/Files.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tintwright {

namespace fs = std::filesystem;

namespace {

core::FileError carryFolder(const fs::path& from, const fs::path& into);

core::FileError carryEntry(const fs::path& source, const fs::path& destination)
{
    struct stat status;
    // lstat describes a symbolic link itself, so a link to a folder is carried as a link and not
    // walked into.
    if (::lstat(source.c_str(), &status) != 0)
        return errno == ENOENT ? core::FileError() : core::FileError::fromErrno(source); // gone meanwhile
    bool taken = core::Files::entryExists(destination);
    if (!S_ISDIR(status.st_mode))
        return taken ? core::FileError() : core::Files::linkOrCopy(source, destination);
    // Folders on both sides are merged; if the new folder holds anything else under this name, the
    // old folder is skipped whole.
    if (taken)
        return core::Files::isFolder(destination) ? carryFolder(source, destination) : core::FileError();
    // Made open to its owner while it is filled; its own bits are set before it is flushed.
    if (auto error = core::Files::createFolders(destination, S_IRWXU))
        return error;
    if (auto error = carryFolder(source, destination))
        return error;
    // Set only after filling, since a folder of mode 0555 would refuse its owner new entries. The
    // mask drops the file type: 040755 becomes 0755.
    if (auto error = core::Files::setMode(destination, status.st_mode & 07777))
        return error;
    return core::Files::syncFolder(destination);
}

core::FileError carryFolder(const fs::path& from, const fs::path& into)
{
    std::vector<std::string> names;
    if (auto error = core::Files::listFolder(from, names))
        return error;
    for (const auto& name : names) {
        if (auto error = carryEntry(from / name, into / name))
            return error;
    }
    return {};
}

}

core::FileError KeptEntries::carry(const fs::path& previous, const fs::path& into)
{
    if (!core::Files::isFolder(previous))
        return {};
    return carryFolder(previous, into);
}

}
