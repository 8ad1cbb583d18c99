/*
 * Owns one descriptor, with -1 meaning that nothing is held, so ownership can move without a
 * second close. Failures are read from errno straight after the step that failed. A durable write
 * runs writeAll, sync and close in that order, then syncFolder on the parent for the name.
 */
#include "platform/core/FileDescriptor.h"

#include "platform/core/SystemCalls.h"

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
    return FileDescriptor(SystemCalls::open(path, flags, mode), path);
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

std::error_code FileDescriptor::readAll(std::string& contents)
{
    char buffer[65536];
    for (;;) {
        ssize_t count = SystemCalls::read(m_fd, buffer, sizeof buffer, m_path);
        if (count < 0)
            return lastError();
        if (count == 0)
            return {};
        // Appends, so text already in the string stays in front.
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

std::error_code FileDescriptor::writeAll(std::string_view contents)
{
    while (!contents.empty()) {
        ssize_t written = SystemCalls::write(m_fd, contents.data(), contents.size(), m_path);
        if (written < 0)
            return lastError();
        // A write may take just a part: if 4 of 10 bytes go out, the next pass sends the other 6.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code FileDescriptor::sync()
{
    if (SystemCalls::sync(m_fd, m_path) != 0)
        return lastError();
    return {};
}

std::error_code FileDescriptor::close()
{
    // The member is cleared first, so even after a failed close the destructor cannot close a
    // number that may by then belong to another file.
    if (SystemCalls::close(std::exchange(m_fd, -1), m_path) != 0)
        return lastError();
    return {};
}

}
