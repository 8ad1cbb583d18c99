#pragma once

#include "platform/core/FileDescriptor.h"
#include "platform/core/Result.h"

#include <chrono>
#include <filesystem>
#include <string_view>

namespace core {

// Keeps other processes off what a folder holds while this one works on it: an flock(2) on the file
// `lockName` inside the folder, held while the object lives. The kernel drops it when the process ends,
// however it ends, so a process killed mid-work never leaves it held. One exclusive holder, or any number
// of shared ones. Each take opens the file anew, so two takes within one process exclude each other too.
// The lock file stays in the folder for the next take (removing it would let two holders lock two files).
class FolderLock {
public:
    static constexpr std::string_view lockName = ".lock";
    enum class Access { Exclusive, Shared };

    // Takes the lock, waiting up to `wait` while another process holds it; the folder must exist. The
    // lock file is made where missing, and opened for reading only where it cannot be written (a
    // read-only folder still locks). A refusal is on the lock file's path: when another process held the
    // lock for the whole wait, EWOULDBLOCK with the message "process 1234 is using it" (or "another process
    // is using it" where the system does not name it); when the file could not be opened, the system's
    // error.
    static Result<FolderLock> take(const std::filesystem::path& folder, Access access,
        std::chrono::milliseconds wait);

private:
    explicit FolderLock(FileDescriptor file) : m_file(std::move(file)) { }

    FileDescriptor m_file;
};

}
