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

FileDescriptor openLockFile(const std::filesystem::path& path)
{
    auto file = FileDescriptor::open(path, O_RDWR | O_CREAT, 0644);
    if (!file.valid() && (errno == EACCES || errno == EROFS || errno == EPERM))
        file = FileDescriptor::open(path, O_RDONLY);
    return file;
}

}

std::string FolderLock::Refusal::reason() const
{
    if (error.code() != std::errc::operation_would_block)
        return error.reason();
    return holder ? fmt::format("process {} is using it", *holder) : std::string("another process is using it");
}

std::optional<FolderLock> FolderLock::take(const std::filesystem::path& folder, Access access,
    std::chrono::milliseconds wait, Refusal& refusal)
{
    auto path = folder / lockName;
    auto file = openLockFile(path);
    if (!file.valid()) {
        refusal = { FileError::fromErrno(path), std::nullopt };
        return std::nullopt;
    }
    const int operation = (access == Access::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(file.get(), operation) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            auto error = FileError::fromErrno(path);
            refusal = { error, error.code() == std::errc::operation_would_block ? LockHolder::of(file) : std::nullopt };
            return std::nullopt;
        }
        std::this_thread::sleep_for(retryInterval);
    }
    return FolderLock(std::move(file));
}

}
