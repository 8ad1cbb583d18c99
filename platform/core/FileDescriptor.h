#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace core {

// An open POSIX file descriptor, closed when it goes out of scope: the steps that durable writes are
// made of. Every step goes through SystemCalls, and a failure gives the system's own error.
class FileDescriptor {
public:
    // Opens the path (close-on-exec is always added). When it cannot, the result is not valid and errno
    // says why.
    static FileDescriptor open(const std::filesystem::path& path, int flags, mode_t mode = 0);

    // Flushes a folder's entries to disk, so that names created or renamed in it survive a power cut.
    static std::error_code syncFolder(const std::filesystem::path& path);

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

    // Reads everything up to the end.
    std::error_code readAll(std::string& contents);
    // Writes all of the contents, however many calls it takes.
    std::error_code writeAll(std::string_view contents);
    // Flushes what was written to disk (fsync).
    std::error_code sync();
    // Closes now and reports the result, which a write must check: a failed close can mean lost data.
    std::error_code close();

private:
    int m_fd;
    std::filesystem::path m_path;
};

}
