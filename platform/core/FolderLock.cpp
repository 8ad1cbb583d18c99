/*
 * Turns a non-blocking flock into a wait with a deadline: take opens the lock file, tries, sleeps
 * and tries again, then either moves the locked descriptor into the returned FolderLock or names
 * the holder.
 */
#include "platform/core/FolderLock.h"

#include "platform/core/LockHolder.h"

#include <fmt/format.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>

namespace core {

namespace {

// How long a waiting take sleeps between two tries: flock has no time limit of its own, and a blocking
// flock cannot be given up from the outside.
constexpr std::chrono::milliseconds retryInterval { 25 };

Result<FileDescriptor> openLockFile(const std::filesystem::path& path)
{
    auto file = FileDescriptor::open(path, O_RDWR | O_CREAT, 0644);
    if (file.ok())
        return file;
    auto code = file.failure().code();
    // This second open has no O_CREAT, so a lock file missing from a read-only folder still fails,
    // now with ENOENT.
    if (code == std::errc::permission_denied || code == std::errc::read_only_file_system
        || code == std::errc::operation_not_permitted)
        return FileDescriptor::open(path, O_RDONLY);
    return file;
}

}

Result<FolderLock> FolderLock::take(const std::filesystem::path& folder, Access access, std::chrono::milliseconds wait)
{
    auto path = folder / lockName;
    FileDescriptor file = TRY(openLockFile(path));
    const int operation = (access == Access::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(file.get(), operation) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return Failure::fromErrno(path);
        // Checked only after a failed try, so a zero wait still tries once. With a wait of 60 ms,
        // tries fall at about 0, 25, 50 and 75 ms, and the last one refuses.
        if (std::chrono::steady_clock::now() >= deadline) {
            auto holder = LockHolder::of(file);
            return Failure(std::errc::operation_would_block, path).withMessage(
                holder ? fmt::format("process {} is using it", *holder) : std::string("another process is using it"));
        }
        std::this_thread::sleep_for(retryInterval);
    }
    return FolderLock(std::move(file));
}

}
