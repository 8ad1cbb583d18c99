#include "platform/core/FolderLock.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

// The process that holds a lock on the open lock file, as the system lists it (/proc/locks); none when the
// system does not say.
std::optional<pid_t> holderOf(const FileDescriptor& lockFile)
{
    struct stat status;
    if (::fstat(lockFile.get(), &status) != 0)
        return std::nullopt;
    // Lines read "1: FLOCK  ADVISORY  WRITE 1234 08:02:131090 0 EOF"; a waiter's carries "->" after the
    // number, and the file is named by device (hexadecimal major and minor) and inode.
    const std::string file = fmt::format("{:02x}:{:02x}:{}", major(status.st_dev), minor(status.st_dev), status.st_ino);
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, pid, where;
        fields >> number >> kind;
        if (kind != "FLOCK")
            continue;
        fields >> advisory >> mode >> pid >> where;
        pid_t holder = 0;
        // A holder outside this process's view is listed as 0 or -1.
        auto [end, failed] = std::from_chars(pid.data(), pid.data() + pid.size(), holder);
        if (where == file && failed == std::errc() && holder > 0)
            return holder;
    }
    return std::nullopt;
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
            refusal = { error, error.code() == std::errc::operation_would_block ? holderOf(file) : std::nullopt };
            return std::nullopt;
        }
        std::this_thread::sleep_for(retryInterval);
    }
    return FolderLock(std::move(file));
}

}
