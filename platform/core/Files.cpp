#include "platform/core/Files.h"

#include "platform/core/FileDescriptor.h"
#include "platform/core/SystemCalls.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <limits>
#include <optional>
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
Result<std::vector<std::string>> readNames(int folderFd, const fs::path& path)
{
    DIR* folder = ::fdopendir(folderFd);
    if (!folder) {
        Failure failure = Failure::fromErrno(path);
        ::close(folderFd);
        return failure;
    }
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        dirent* entry = ::readdir(folder);
        if (!entry)
            break;
        std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    std::optional<Failure> failure;
    if (errno)
        failure = Failure::fromErrno(path);
    ::closedir(folder);
    if (failure)
        return *failure;
    return names;
}

// Removes the entry `name` of the open folder `folderFd`, and everything in it when it is a folder.
// Opening with O_NOFOLLOW means a symbolic link is unlinked itself even if it was swapped in after
// the first look. Keeps going after a failure and reports the first one.
void removeEntry(int folderFd, const std::string& name, const fs::path& path, std::optional<Failure>& firstFailure)
{
    auto fail = [&] {
        if (!firstFailure)
            firstFailure = Failure::fromErrno(path);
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
            auto names = listing < 0 ? Result<std::vector<std::string>>(Failure::fromErrno(path)) : readNames(listing, path);
            if (!names.ok()) {
                if (!firstFailure)
                    firstFailure = names.failure();
                ::close(fd);
                return;
            }
            for (const auto& child : *names)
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
Result<void> finishWriting(FileDescriptor& file, const fs::path& path, Result<void> written)
{
    if (written.ok())
        written = file.sync();
    if (auto closed = file.close(); !closed.ok() && written.ok())
        written = std::move(closed);
    if (!written.ok()) {
        SystemCalls::unlink(path);
        return Failure(written.failure().code(), path);
    }
    return {};
}

// Creates a new file where nothing stands yet (the umask narrows the mode), writes it and flushes it to
// disk; a failure removes what it created.
Result<void> createFilled(const fs::path& path, std::string_view contents, mode_t mode)
{
    FileDescriptor file = TRY(FileDescriptor::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode));
    return finishWriting(file, path, file.writeAll(contents));
}

Result<void> createFolder(const fs::path& path, mode_t mode)
{
    if (SystemCalls::makeFolder(path, mode) == 0)
        return Files::setMode(path, mode);
    if (errno != EEXIST)
        return Failure::fromErrno(path);
    // A link to a folder serves as a folder here, as it does for every path below it.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return Failure(std::errc::not_a_directory, path);
    return {};
}

// Whether linking failed only because these two places cannot share a file, so that a copy can stand in.
bool linkImpossibleHere(int error)
{
    return error == EXDEV || error == EPERM || error == EMLINK || error == EOPNOTSUPP;
}

Result<void> copyLink(const fs::path& existing, const fs::path& created)
{
    std::string target(PATH_MAX, '\0');
    ssize_t length = SystemCalls::readLink(existing, target.data(), target.size());
    if (length < 0)
        return Failure::fromErrno(existing);
    target.resize(static_cast<std::size_t>(length));
    if (SystemCalls::symlink(target, created) != 0)
        return Failure::fromErrno(created);
    return {};
}

Result<void> copyFile(const fs::path& existing, const fs::path& created, mode_t mode)
{
    FileDescriptor from = TRY(FileDescriptor::open(existing, O_RDONLY | O_NOFOLLOW));
    FileDescriptor to = TRY(FileDescriptor::open(created, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
    char buffer[65536];
    Result<void> written;
    for (;;) {
        ssize_t count = SystemCalls::read(from.get(), buffer, sizeof buffer, existing);
        if (count < 0) {
            Failure failure = Failure::fromErrno(existing);
            (void)finishWriting(to, created, failure);
            return failure;
        }
        if (count == 0)
            break;
        written = to.writeAll(std::string_view(buffer, static_cast<std::size_t>(count)));
        if (!written.ok())
            break;
    }
    TRY(finishWriting(to, created, std::move(written)));
    if (auto changed = Files::setMode(created, mode); !changed.ok()) {
        SystemCalls::unlink(created);
        return changed;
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

Result<std::string> Files::readFile(const fs::path& path, std::uintmax_t maxBytes)
{
    FileDescriptor fd = TRY(FileDescriptor::open(path, O_RDONLY));
    struct stat info;
    if (::fstat(fd.get(), &info) != 0)
        return Failure::fromErrno(path);
    if (!S_ISREG(info.st_mode))
        return Failure(std::errc::is_a_directory, path);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return Failure(std::errc::file_too_large, path);
    std::string contents = TRY(fd.readAll(static_cast<std::size_t>(info.st_size)));
    // A file that grew while it was read is held to the limit too.
    if (contents.size() > maxBytes)
        return Failure(std::errc::file_too_large, path);
    return contents;
}

Result<std::vector<std::string>> Files::listFolder(const fs::path& path)
{
    int fd = SystemCalls::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0)
        return Failure::fromErrno(path);
    return readNames(fd, path);
}

Result<void> Files::removeRecursively(const fs::path& path)
{
    fs::path target = path;
    if (!target.has_filename() && target.has_relative_path())
        target = target.parent_path(); // "a/b/" names the folder b
    std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..")
        return Failure(std::errc::invalid_argument, path);

    fs::path folder = folderOf(target);
    auto folderFd = FileDescriptor::open(folder, O_RDONLY | O_DIRECTORY);
    if (!folderFd.ok()) {
        if (folderFd.failure().code() == std::errc::no_such_file_or_directory)
            return {};
        return Failure(folderFd.failure().code(), target);
    }
    std::optional<Failure> firstFailure;
    removeEntry(folderFd->get(), name, target, firstFailure);
    if (firstFailure)
        return *firstFailure;
    return {};
}

Result<void> Files::createFolders(const fs::path& path, mode_t mode)
{
    fs::path partial;
    for (const auto& component : path.lexically_normal()) {
        if (component.empty())
            continue;
        partial /= component;
        if (partial == partial.root_path())
            continue;
        TRY(createFolder(partial, mode));
    }
    return {};
}

Result<fs::path> Files::createUniqueFolder(const fs::path& parent, std::string_view prefix)
{
    std::string pattern = (parent / prefix).string() + "XXXXXX";
    if (!SystemCalls::makeUniqueFolder(pattern.data()))
        return Failure::fromErrno(parent);
    return fs::path(pattern);
}

Result<void> Files::writeNewFile(const fs::path& path, std::string_view contents)
{
    return createFilled(path, contents, 0600);
}

Result<void> Files::writeAtomically(const fs::path& path, std::string_view contents)
{
    static std::atomic<unsigned> counter { 0 };

    fs::path folder = folderOf(path);
    std::string name = path.filename().string();
    if (name.empty() || name == "." || name == "..")
        return Failure(std::errc::is_a_directory, path);

    fs::path temporary;
    Result<void> created;
    // A new name is created exclusively: a leftover from another run only costs another try.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / fmt::format(".{}.tmp-{}-{}", name, ::getpid(), counter.fetch_add(1));
        created = createFilled(temporary, contents, 0666);
        if (created.ok() || created.failure().code() != std::errc::file_exists)
            break;
    }
    if (!created.ok())
        return Failure(created.failure().code(), path);
    if (SystemCalls::rename(temporary, path) != 0) {
        Failure failure = Failure::fromErrno(path);
        SystemCalls::unlink(temporary);
        return failure;
    }
    // The rename itself must reach the disk for the new file to survive a crash.
    return syncFolder(folder);
}

Result<void> Files::linkOrCopy(const fs::path& existing, const fs::path& created)
{
    if (SystemCalls::link(existing, created) == 0)
        return {};
    int linkError = errno;
    struct stat status;
    if (!linkImpossibleHere(linkError) || ::lstat(existing.c_str(), &status) != 0)
        return Failure(std::error_code(linkError, std::generic_category()), created);
    if (S_ISLNK(status.st_mode))
        return copyLink(existing, created);
    if (S_ISREG(status.st_mode))
        return copyFile(existing, created, status.st_mode & 07777);
    return Failure(std::error_code(linkError, std::generic_category()), created);
}

Result<void> Files::renameWithoutReplacing(const fs::path& from, const fs::path& to)
{
    if (SystemCalls::rename(from, to, RENAME_NOREPLACE) != 0)
        return Failure::fromErrno(from);
    return {};
}

Result<void> Files::rename(const fs::path& from, const fs::path& to)
{
    if (SystemCalls::rename(from, to) != 0)
        return Failure::fromErrno(from);
    return {};
}

Result<void> Files::setMode(const fs::path& path, mode_t mode)
{
    if (SystemCalls::setMode(path, mode) != 0)
        return Failure::fromErrno(path);
    return {};
}

Result<void> Files::syncFolder(const fs::path& path)
{
    return FileDescriptor::syncFolder(path);
}

}
