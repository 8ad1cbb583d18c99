#include "platform/core/Files.h"

#include "platform/core/FileDescriptor.h"
#include "platform/core/SystemCalls.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <limits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace fs = std::filesystem;

namespace {

// The folder part of a path, "." for a bare name.
fs::path folderOf(const fs::path& path)
{
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Reads the names of an open folder and closes it.
FileError readNames(int folderFd, const fs::path& path, std::vector<std::string>& names)
{
    DIR* folder = ::fdopendir(folderFd);
    if (!folder) {
        FileError error = FileError::fromErrno(path);
        ::close(folderFd);
        return error;
    }
    for (;;) {
        errno = 0;
        dirent* entry = ::readdir(folder);
        if (!entry)
            break;
        std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    FileError error = errno ? FileError::fromErrno(path) : FileError();
    ::closedir(folder);
    return error;
}

// Removes the entry `name` of the open folder `folderFd`, and everything in it when it is a folder.
// Opening with O_NOFOLLOW means a symbolic link is unlinked itself even if it was swapped in after
// the first look. Keeps going after a failure and reports the first one.
void removeEntry(int folderFd, const std::string& name, const fs::path& path, FileError& firstFailure)
{
    auto fail = [&] {
        if (!firstFailure)
            firstFailure = FileError::fromErrno(path);
    };

    struct stat info;
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            fail();
        return;
    }
    if (S_ISDIR(info.st_mode)) {
        int fd = SystemCalls::openAt(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW, path);
        if (fd >= 0) {
            // Read the whole listing before removing, as removal while reading is unspecified. The listing
            // is read through a descriptor of its own, which stays open for the removals below.
            int listing = ::dup(fd);
            std::vector<std::string> names;
            if (listing < 0 || readNames(listing, path, names)) {
                fail();
                ::close(fd);
                return;
            }
            for (const auto& child : names)
                removeEntry(fd, child, path / child, firstFailure);
            ::close(fd);
            if (SystemCalls::unlinkAt(folderFd, name.c_str(), AT_REMOVEDIR, path) != 0 && errno != ENOENT)
                fail();
            return;
        }
        if (errno != ELOOP && errno != ENOTDIR) {
            fail();
            return;
        }
        // Replaced by a link or a file since the first look: remove that instead.
    }
    if (SystemCalls::unlinkAt(folderFd, name.c_str(), 0, path) != 0 && errno != ENOENT)
        fail();
}

// Flushes and closes a file just written, unless writing it failed already; on any failure removes it.
FileError finishWriting(FileDescriptor& file, const fs::path& path, std::error_code error)
{
    if (!error)
        error = file.sync();
    if (auto closed = file.close(); closed && !error)
        error = closed;
    if (error) {
        SystemCalls::unlink(path);
        return FileError(error, path);
    }
    return {};
}

// Creates a new file where nothing stands yet (the umask narrows the mode), writes it and flushes it to
// disk; a failure removes what it created.
FileError createFilled(const fs::path& path, std::string_view contents, mode_t mode)
{
    FileDescriptor file = FileDescriptor::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    if (!file.valid())
        return FileError::fromErrno(path);
    return finishWriting(file, path, file.writeAll(contents));
}

FileError createFolder(const fs::path& path, mode_t mode)
{
    if (SystemCalls::makeFolder(path, mode) == 0)
        return Files::setMode(path, mode);
    if (errno != EEXIST)
        return FileError::fromErrno(path);
    // A link to a folder serves as a folder here, as it does for every path below it.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return FileError(std::make_error_code(std::errc::not_a_directory), path);
    return {};
}

// Whether linking failed only because these two places cannot share a file, so that a copy can stand in.
bool linkImpossibleHere(int error)
{
    return error == EXDEV || error == EPERM || error == EMLINK || error == EOPNOTSUPP;
}

FileError copyLink(const fs::path& existing, const fs::path& created)
{
    std::string target(PATH_MAX, '\0');
    ssize_t length = SystemCalls::readLink(existing, target.data(), target.size());
    if (length < 0)
        return FileError::fromErrno(existing);
    target.resize(static_cast<std::size_t>(length));
    if (SystemCalls::symlink(target, created) != 0)
        return FileError::fromErrno(created);
    return {};
}

FileError copyFile(const fs::path& existing, const fs::path& created, mode_t mode)
{
    FileDescriptor from = FileDescriptor::open(existing, O_RDONLY | O_NOFOLLOW);
    if (!from.valid())
        return FileError::fromErrno(existing);
    FileDescriptor to = FileDescriptor::open(created, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (!to.valid())
        return FileError::fromErrno(created);
    char buffer[65536];
    std::error_code writeError;
    for (;;) {
        ssize_t count = SystemCalls::read(from.get(), buffer, sizeof buffer, existing);
        if (count < 0) {
            FileError error = FileError::fromErrno(existing);
            finishWriting(to, created, error.code());
            return error;
        }
        if (count == 0)
            break;
        if ((writeError = to.writeAll(std::string_view(buffer, static_cast<std::size_t>(count)))))
            break;
    }
    if (auto error = finishWriting(to, created, writeError))
        return error;
    if (auto error = Files::setMode(created, mode)) {
        SystemCalls::unlink(created);
        return error;
    }
    return {};
}

}

bool Files::exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

bool Files::entryExists(const fs::path& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

bool Files::isFolder(const fs::path& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<std::string> Files::readFile(const fs::path& path)
{
    std::string contents;
    if (readFile(path, std::numeric_limits<std::uintmax_t>::max(), contents))
        return std::nullopt;
    return contents;
}

FileError Files::readFile(const fs::path& path, std::uintmax_t maxBytes, std::string& contents)
{
    contents.clear();
    FileDescriptor fd = FileDescriptor::open(path, O_RDONLY);
    if (!fd.valid())
        return FileError::fromErrno(path);
    struct stat info;
    if (::fstat(fd.get(), &info) != 0)
        return FileError::fromErrno(path);
    if (!S_ISREG(info.st_mode))
        return FileError(std::make_error_code(std::errc::is_a_directory), path);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return FileError(std::make_error_code(std::errc::file_too_large), path);
    contents.reserve(static_cast<std::size_t>(info.st_size));
    if (auto error = fd.readAll(contents))
        return FileError(error, path);
    // A file that grew while it was read is held to the limit too.
    if (contents.size() > maxBytes)
        return FileError(std::make_error_code(std::errc::file_too_large), path);
    return {};
}

FileError Files::listFolder(const fs::path& path, std::vector<std::string>& names)
{
    int fd = SystemCalls::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0)
        return FileError::fromErrno(path);
    return readNames(fd, path, names);
}

FileError Files::removeRecursively(const fs::path& path)
{
    fs::path target = path;
    if (!target.has_filename() && target.has_relative_path())
        target = target.parent_path(); // "a/b/" names the folder b
    std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..")
        return FileError(std::make_error_code(std::errc::invalid_argument), path);

    fs::path folder = folderOf(target);
    FileDescriptor folderFd = FileDescriptor::open(folder, O_RDONLY | O_DIRECTORY);
    if (!folderFd.valid()) {
        if (errno == ENOENT)
            return {};
        return FileError::fromErrno(target);
    }
    FileError result;
    removeEntry(folderFd.get(), name, target, result);
    return result;
}

FileError Files::createFolders(const fs::path& path, mode_t mode)
{
    fs::path partial;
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

FileError Files::createUniqueFolder(const fs::path& parent, std::string_view prefix, fs::path& created)
{
    std::string pattern = (parent / prefix).string() + "XXXXXX";
    if (!SystemCalls::makeUniqueFolder(pattern.data()))
        return FileError::fromErrno(parent);
    created = pattern;
    return {};
}

FileError Files::writeNewFile(const fs::path& path, std::string_view contents)
{
    return createFilled(path, contents, 0600);
}

FileError Files::writeAtomically(const fs::path& path, std::string_view contents)
{
    static std::atomic<unsigned> counter { 0 };

    fs::path folder = folderOf(path);
    std::string name = path.filename().string();
    if (name.empty() || name == "." || name == "..")
        return FileError(std::make_error_code(std::errc::is_a_directory), path);

    fs::path temporary;
    FileError error;
    // A new name is created exclusively: a leftover from another run only costs another try.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / fmt::format(".{}.tmp-{}-{}", name, ::getpid(), counter.fetch_add(1));
        error = createFilled(temporary, contents, 0666);
        if (error.code() != std::errc::file_exists)
            break;
    }
    if (error)
        return FileError(error.code(), path);
    if (SystemCalls::rename(temporary, path) != 0) {
        FileError failed = FileError::fromErrno(path);
        SystemCalls::unlink(temporary);
        return failed;
    }
    // The rename itself must reach the disk for the new file to survive a crash.
    return syncFolder(folder);
}

FileError Files::linkOrCopy(const fs::path& existing, const fs::path& created)
{
    if (SystemCalls::link(existing, created) == 0)
        return {};
    int linkError = errno;
    struct stat status;
    if (!linkImpossibleHere(linkError) || ::lstat(existing.c_str(), &status) != 0)
        return FileError(std::error_code(linkError, std::generic_category()), created);
    if (S_ISLNK(status.st_mode))
        return copyLink(existing, created);
    if (S_ISREG(status.st_mode))
        return copyFile(existing, created, status.st_mode & 07777);
    return FileError(std::error_code(linkError, std::generic_category()), created);
}

FileError Files::renameWithoutReplacing(const fs::path& from, const fs::path& to)
{
    if (SystemCalls::rename(from, to, RENAME_NOREPLACE) != 0)
        return FileError::fromErrno(from);
    return {};
}

FileError Files::rename(const fs::path& from, const fs::path& to)
{
    if (SystemCalls::rename(from, to) != 0)
        return FileError::fromErrno(from);
    return {};
}

FileError Files::setMode(const fs::path& path, mode_t mode)
{
    if (SystemCalls::setMode(path, mode) != 0)
        return FileError::fromErrno(path);
    return {};
}

FileError Files::syncFolder(const fs::path& path)
{
    if (auto error = FileDescriptor::syncFolder(path))
        return FileError(error, path);
    return {};
}

}
