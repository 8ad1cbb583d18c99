#include "writer/DurableFiles.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tintwright {

namespace {

std::error_code lastError()
{
    return std::error_code(errno, std::generic_category());
}

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, std::string_view contents)
{
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::error_code createFolder(const std::filesystem::path& path, mode_t mode)
{
    if (::mkdir(path.c_str(), mode) == 0)
        return DurableFiles::setMode(path, mode);
    if (errno != EEXIST)
        return lastError();
    // A link to a folder serves as a folder here, as it does for every path below it.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::error_code(ENOTDIR, std::generic_category());
    return {};
}

}

std::error_code DurableFiles::createFolders(const std::filesystem::path& path, mode_t mode)
{
    std::filesystem::path partial;
    for (const auto& component : path.lexically_normal()) {
        if (component.empty())
            continue;
        partial /= component;
        if (partial == partial.root_path())
            continue;
        if (auto error = createFolder(partial, mode))
            return error;
    }
    return {};
}

std::error_code DurableFiles::createUniqueFolder(const std::filesystem::path& parent, std::string_view prefix,
    std::filesystem::path& created)
{
    std::string pattern = (parent / prefix).string() + "XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return lastError();
    created = pattern;
    return {};
}

std::error_code DurableFiles::writeNewFile(const std::filesystem::path& path, std::string_view contents)
{
    int fd = openRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0)
        return lastError();
    std::error_code error;
    if (!writeAll(fd, contents) || ::fsync(fd) != 0)
        error = lastError();
    if (::close(fd) != 0 && !error)
        error = lastError();
    if (error)
        ::unlink(path.c_str());
    return error;
}

std::error_code DurableFiles::setMode(const std::filesystem::path& path, mode_t mode)
{
    if (::chmod(path.c_str(), mode) != 0)
        return lastError();
    return {};
}

std::error_code DurableFiles::syncFolder(const std::filesystem::path& path)
{
    int fd = openRetrying(path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return lastError();
    std::error_code error;
    // Some file systems cannot flush a folder and say so with EINVAL; there is nothing more to do there.
    if (::fsync(fd) != 0 && errno != EINVAL)
        error = lastError();
    ::close(fd);
    return error;
}

}
