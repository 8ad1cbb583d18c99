#pragma once

#include "platform/core/Result.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

// An open POSIX file descriptor, closed when it goes out of scope: the steps that durable writes are
// made of. Every step goes through SystemCalls, and a failure gives the system's own error on the path.
class FileDescriptor {
public:
    // Opens the path (close-on-exec is always added).
    static Result<FileDescriptor> open(const std::filesystem::path& path, int flags, mode_t mode = 0);

    // Flushes a folder's entries to disk, so that names created or renamed in it survive a power cut.
    static Result<void> syncFolder(const std::filesystem::path& path);

    // Takes over an open descriptor; `path` is what it was opened as.
    FileDescriptor(int fd, std::filesystem::path path) : m_fd(fd), m_path(std::move(path)) { }
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    // Closes what this held and takes over the other's descriptor.
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

    // Reads everything up to the end; `expectedSize` only reserves room.
    Result<std::string> readAll(std::size_t expectedSize = 0);
    // Writes all of the contents, however many calls it takes.
    Result<void> writeAll(std::string_view contents);
    // Flushes what was written to disk (fsync).
    Result<void> sync();
    // Closes now and reports the result, which a write must check: a failed close can mean lost data.
    Result<void> close();

private:
    int m_fd;
    std::filesystem::path m_path;
};

}
