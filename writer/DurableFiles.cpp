/*
 * Wraps POSIX file calls so that a failure comes back as an error code, mostly built from errno.
 * createFolders walks a path from the top and hands each level to createFolder, which finishes a
 * new folder with setMode. writeNewFile keeps its file only if writing, flushing and closing all
 * succeed.
 */
#include "writer/DurableFiles.h"

#include "platform/core/FileDescriptor.h"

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
    // Must run straight after the failing call, before another call can overwrite errno.
    return std::error_code(errno, std::generic_category());
}

std::error_code createFolder(const std::filesystem::path& path, mode_t mode)
{
    // mkdir narrows the mode by the umask (0777 becomes 0755 under 022), so chmod sets the full
    // bits afterwards.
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
    // "/a//b/../c/" yields "/", "a", "c" and an empty last component; the root and the empty one
    // are skipped, so /a and then /a/c are made.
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
    // mkdtemp replaces the six X's inside this string, which therefore holds the final path on
    // success.
    std::string pattern = (parent / prefix).string() + "XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return lastError();
    created = pattern;
    return {};
}

std::error_code DurableFiles::writeNewFile(const std::filesystem::path& path, std::string_view contents)
{
    core::FileDescriptor file = core::FileDescriptor::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (!file.valid())
        return lastError();
    std::error_code error = file.writeAll(contents);
    if (!error)
        error = file.sync();
    if (auto closed = file.close(); closed && !error)
        error = closed;
    // Reached only once the open has created the file, so an entry that made O_EXCL fail is left
    // alone.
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
    return core::FileDescriptor::syncFolder(path);
}

}
