#include "library/ThemeInUse.h"

#include "platform/core/LockHolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>

#include <cerrno>

namespace tintwright {

namespace {

int lockRetrying(int fd, int operation)
{
    int result;
    while ((result = ::flock(fd, operation)) != 0 && errno == EINTR) { }
    return result;
}

}

std::optional<ThemeInUse> ThemeInUse::mark(const ThemeLocations& locations)
{
    auto folder = core::FileDescriptor::open(locations.savedCopyFolder, O_RDONLY | O_DIRECTORY);
    if (!folder.valid() || lockRetrying(folder.get(), LOCK_SH) != 0)
        return std::nullopt;
    return ThemeInUse(std::move(folder));
}

LibraryResult ThemeInUse::claim(const ThemeLocations& locations, std::optional<ThemeInUse>& held)
{
    auto folder = core::FileDescriptor::open(locations.savedCopyFolder, O_RDONLY | O_DIRECTORY);
    if (!folder.valid())
        return LibraryResult::from("Could not open", core::FileError::fromErrno(locations.savedCopyFolder));
    if (lockRetrying(folder.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            auto holder = core::LockHolder::of(folder);
            return LibraryResult::failure(fmt::format("\"{}\" is open in the editor{}; close it there first", locations.themeName,
                holder ? fmt::format(" (process {})", *holder) : ""));
        }
        return LibraryResult::from("Could not lock", core::FileError::fromErrno(locations.savedCopyFolder));
    }
    held.emplace(ThemeInUse(std::move(folder)));
    return LibraryResult::success();
}

}
