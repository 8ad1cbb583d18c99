#include "platform/core/Files.h"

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

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) { }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and reports the result, which a write must check.
    int close()
    {
        int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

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

}

bool Files::exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

std::optional<std::string> Files::readFile(const fs::path& path)
{
    FileDescriptor fd(openRetrying(path.c_str(), O_RDONLY));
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
    FileDescriptor folderFd(openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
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
    int opened = -1;
    // O_EXCL never reuses a name; a leftover from another run only costs another try.
    for (int attempt = 0; attempt < 100 && opened < 0; ++attempt) {
        temporary = folder / fmt::format(".{}.tmp-{}-{}", name, ::getpid(), counter.fetch_add(1));
        opened = openRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (opened < 0 && errno != EEXIST)
            return FileResult::fromErrno("Could not write", path, errno);
    }
    if (opened < 0)
        return FileResult::fromErrno("Could not write", path, EEXIST);
    FileDescriptor fd(opened);

    auto abandon = [&](int error) {
        ::unlink(temporary.c_str());
        return FileResult::fromErrno("Could not write", path, error);
    };
    if (!writeAll(fd.get(), contents) || ::fsync(fd.get()) != 0) {
        int error = errno;
        fd.close();
        return abandon(error);
    }
    if (fd.close() != 0)
        return abandon(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return abandon(errno);

    // The rename itself must reach the disk for the new file to survive a crash.
    FileDescriptor folderFd(openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (!folderFd.valid() || (::fsync(folderFd.get()) != 0 && errno != EINVAL))
        return FileResult::fromErrno("Could not flush the folder of", path, errno);
    return FileResult::success();
}

FileResult Files::setPermissions(const fs::path& path, mode_t mode)
{
    if (::chmod(path.c_str(), mode) != 0)
        return FileResult::fromErrno(fmt::format("Could not set permissions {:04o} on", mode), path, errno);
    return FileResult::success();
}

}
