#pragma once

#include "platform/core/FileDescriptor.h"
#include "platform/core/FileError.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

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

    // Why a take failed: another process held the lock for the whole wait (EWOULDBLOCK, with that process
    // where the system names it), or the lock file could not be opened.
    struct Refusal {
        FileError error;
        std::optional<pid_t> holder;

        // "process 1234 is using it" (or "another process is using it"), else the system's reason.
        std::string reason() const;
    };

    // Takes the lock, waiting up to `wait` while another process holds it; the folder must exist. The
    // lock file is made where missing, and opened for reading only where it cannot be written (a
    // read-only folder still locks).
    static std::optional<FolderLock> take(const std::filesystem::path& folder, Access access,
        std::chrono::milliseconds wait, Refusal& refusal);

private:
    explicit FolderLock(FileDescriptor file) : m_file(std::move(file)) { }

    FileDescriptor m_file;
};

}
