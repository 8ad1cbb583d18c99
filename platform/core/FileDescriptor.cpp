#include "platform/core/FileDescriptor.h"

#include "platform/core/SystemCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace core {

Result<FileDescriptor> FileDescriptor::open(const std::filesystem::path& path, int flags, mode_t mode)
{
    int fd = SystemCalls::open(path, flags, mode);
    if (fd < 0)
        return Failure::fromErrno(path);
    return FileDescriptor(fd, path);
}

Result<void> FileDescriptor::syncFolder(const std::filesystem::path& path)
{
    FileDescriptor folder = TRY(open(path, O_RDONLY | O_DIRECTORY));
    // Some file systems cannot flush a folder and say so with EINVAL; there is nothing more to do there.
    if (auto synced = folder.sync(); !synced.ok() && synced.failure().code() != std::errc::invalid_argument)
        return synced;
    return {};
}

FileDescriptor::~FileDescriptor()
{
    // The result is dropped here, so a writer needs close() to learn of a failure.
    if (m_fd >= 0)
        ::close(m_fd);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_path(std::move(other.m_path))
{
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Moving onto itself would otherwise close the descriptor being kept.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

Result<std::string> FileDescriptor::readAll(std::size_t expectedSize)
{
    std::string contents;
    contents.reserve(expectedSize);
    char buffer[65536];
    for (;;) {
        ssize_t count = SystemCalls::read(m_fd, buffer, sizeof buffer, m_path);
        if (count < 0)
            return Failure::fromErrno(m_path);
        if (count == 0)
            return contents;
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

Result<void> FileDescriptor::writeAll(std::string_view contents)
{
    while (!contents.empty()) {
        ssize_t written = SystemCalls::write(m_fd, contents.data(), contents.size(), m_path);
        if (written < 0)
            return Failure::fromErrno(m_path);
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

Result<void> FileDescriptor::sync()
{
    if (SystemCalls::sync(m_fd, m_path) != 0)
        return Failure::fromErrno(m_path);
    return {};
}

Result<void> FileDescriptor::close()
{
    if (SystemCalls::close(std::exchange(m_fd, -1), m_path) != 0)
        return Failure::fromErrno(m_path);
    return {};
}

}
