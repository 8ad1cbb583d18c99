#include "platform/core/Files.h"

#include "platform/core/FileDescriptor.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace core {

namespace fs = std::filesystem;

namespace {

// The folder part of a path, "." for a bare name.
fs::path folderOf(const fs::path& path)
{
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Removes the entry `name` of the open folder `folderFd`, and everything in it when it is a folder.
// Opening with O_NOFOLLOW means a symbolic link is unlinked itself even if it was swapped in after
// the first look. Keeps going after a failure and reports the first one.
void removeEntry(int folderFd, const std::string& name, const fs::path& path, FileResult& firstFailure)
{
    auto fail = [&](int error) {
        if (firstFailure.ok())
            firstFailure = FileResult::fromErrno("Could not remove", path, error);
    };

    struct stat info;
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            fail(errno);
        return;
    }
    if (S_ISDIR(info.st_mode)) {
        int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            DIR* folder = ::fdopendir(fd);
            if (!folder) {
                fail(errno);
                ::close(fd);
                return;
            }
            // Read the whole listing before removing, as removal while reading is unspecified.
            std::vector<std::string> names;
            while (dirent* entry = ::readdir(folder)) {
                std::string_view entryName = entry->d_name;
                if (entryName != "." && entryName != "..")
                    names.emplace_back(entryName);
            }
            for (const auto& child : names)
                removeEntry(::dirfd(folder), child, path / child, firstFailure);
            ::closedir(folder);
            if (::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                fail(errno);
            return;
        }
        if (errno != ELOOP && errno != ENOTDIR) {
            fail(errno);
            return;
        }
        // Replaced by a link or a file since the first look: remove that instead.
    }
    if (::unlinkat(folderFd, name.c_str(), 0) != 0 && errno != ENOENT)
        fail(errno);
}

}

bool Files::exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

std::optional<std::string> Files::readFile(const fs::path& path)
{
    FileDescriptor fd = FileDescriptor::open(path, O_RDONLY);
    if (!fd.valid())
        return std::nullopt;
    struct stat info;
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string contents;
    contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (count == 0)
            return contents;
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

FileResult Files::removeRecursively(const fs::path& path)
{
    fs::path target = path;
    if (!target.has_filename() && target.has_relative_path())
        target = target.parent_path(); // "a/b/" names the folder b
    std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..")
        return FileResult::failure(fmt::format("Could not remove {}: not a removable path", path.string()));

    fs::path folder = folderOf(target);
    FileDescriptor folderFd = FileDescriptor::open(folder, O_RDONLY | O_DIRECTORY);
    if (!folderFd.valid()) {
        if (errno == ENOENT)
            return FileResult::success();
        return FileResult::fromErrno("Could not remove", target, errno);
    }
    FileResult result = FileResult::success();
    removeEntry(folderFd.get(), name, target, result);
    return result;
}

FileResult Files::createFolders(const fs::path& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    if (error)
        return FileResult::failure(fmt::format("Could not create folder {}: {}", path.string(), error.message()));
    if (!fs::is_directory(path, error))
        return FileResult::fromErrno("Could not create folder", path, ENOTDIR);
    return FileResult::success();
}

FileResult Files::writeAtomically(const fs::path& path, std::string_view contents)
{
    static std::atomic<unsigned> counter { 0 };

    fs::path folder = folderOf(path);
    std::string name = path.filename().string();
    if (name.empty() || name == "." || name == "..")
        return FileResult::fromErrno("Could not write", path, EISDIR);

    fs::path temporary;
    FileDescriptor fd(-1);
    // O_EXCL never reuses a name; a leftover from another run only costs another try.
    for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
        temporary = folder / fmt::format(".{}.tmp-{}-{}", name, ::getpid(), counter.fetch_add(1));
        fd = FileDescriptor::open(temporary, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (!fd.valid() && errno != EEXIST)
            return FileResult::fromErrno("Could not write", path, errno);
    }
    if (!fd.valid())
        return FileResult::fromErrno("Could not write", path, EEXIST);

    auto abandon = [&](std::error_code error) {
        ::unlink(temporary.c_str());
        return FileResult::fromErrno("Could not write", path, error.value());
    };
    std::error_code error = fd.writeAll(contents);
    if (!error)
        error = fd.sync();
    if (error) {
        fd.close();
        return abandon(error);
    }
    if ((error = fd.close()))
        return abandon(error);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return abandon(std::error_code(errno, std::generic_category()));

    // The rename itself must reach the disk for the new file to survive a crash.
    if ((error = FileDescriptor::syncFolder(folder)))
        return FileResult::fromErrno("Could not flush the folder of", path, error.value());
    return FileResult::success();
}

FileResult Files::setPermissions(const fs::path& path, mode_t mode)
{
    if (::chmod(path.c_str(), mode) != 0)
        return FileResult::fromErrno(fmt::format("Could not set permissions {:04o} on", mode), path, errno);
    return FileResult::success();
}

}
