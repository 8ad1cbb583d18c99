/*
 * Uses one flock on the theme's saved copy folder in two ways: mark() takes it shared, so several
 * editors can hold it together, while claim() asks for it exclusively and gives up at once if it
 * is held. The locked descriptor moves into the returned object, which keeps the lock.
 */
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
    // A signal can interrupt a waiting flock, so EINTR tries again; other errors return with errno
    // still set, which claim() reads.
    while ((result = ::flock(fd, operation)) != 0 && errno == EINTR) { }
    return result;
}

}

std::optional<ThemeInUse> ThemeInUse::mark(const ThemeLocations& locations)
{
    auto folder = core::FileDescriptor::open(locations.savedCopyFolder, O_RDONLY | O_DIRECTORY);
    if (!folder.ok() || lockRetrying(folder->get(), LOCK_SH) != 0)
        return std::nullopt;
    return ThemeInUse(std::move(*folder));
}

core::Result<ThemeInUse> ThemeInUse::claim(const ThemeLocations& locations)
{
    auto folder = TRY(core::FileDescriptor::open(locations.savedCopyFolder, O_RDONLY | O_DIRECTORY).after("Could not open"));
    if (lockRetrying(folder.get(), LOCK_EX | LOCK_NB) != 0) {
        auto failure = core::Failure::fromErrno(locations.savedCopyFolder);
        if (failure.code() == std::errc::operation_would_block) {
            auto holder = core::LockHolder::of(folder);
            return failure.withMessage(fmt::format("\"{}\" is open in the editor{}; close it there first", locations.themeName,
                holder ? fmt::format(" (process {})", *holder) : ""));
        }
        return failure.after("Could not lock");
    }
    return ThemeInUse(std::move(folder));
}

}
