#include "platform/core/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace core {

namespace {

std::error_code lastError()
{
    return std::error_code(errno, std::generic_category());
}

}

FileDescriptor FileDescriptor::open(const std::filesystem::path& path, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return FileDescriptor(fd);
}

std::error_code FileDescriptor::syncFolder(const std::filesystem::path& path)
{
    FileDescriptor folder = open(path, O_RDONLY | O_DIRECTORY);
    if (!folder.valid())
        return lastError();
    // Some file systems cannot flush a folder and say so with EINVAL; there is nothing more to do there.
    if (auto error = folder.sync(); error && error != std::errc::invalid_argument)
        return error;
    return {};
}

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

std::error_code FileDescriptor::writeAll(std::string_view contents)
{
    while (!contents.empty()) {
        ssize_t written = ::write(m_fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code FileDescriptor::sync()
{
    if (::fsync(m_fd) != 0)
        return lastError();
    return {};
}

std::error_code FileDescriptor::close()
{
    int result = ::close(std::exchange(m_fd, -1));
    if (result != 0)
        return lastError();
    return {};
}

}
