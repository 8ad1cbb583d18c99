/*
 * Wraps the system calls for files so that an installed gate can refuse any step before it reaches
 * the system. A refusal looks like a real failure: the wrapper returns -1, or null from
 * makeUniqueFolder, with errno set to the gate's error. Otherwise the call runs, in most wrappers
 * repeated while a signal interrupts it. The path given beside a descriptor serves only to tell
 * the gate what is being touched.
 */
#include "platform/core/SystemCalls.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// Not owned: a gate must outlive its installation and any call still inside admit. The release
// store and acquire load let a thread that sees the pointer also see the gate's finished set-up.
std::atomic<SystemCalls::Gate*> currentGate { nullptr };

// Whether the gate refuses the step; if so errno says why.
bool refused(SystemCalls::Step step, const std::filesystem::path& path)
{
    SystemCalls::Gate* gate = currentGate.load(std::memory_order_acquire);
    if (!gate)
        return false;
    int error = gate->admit(step, path);
    if (error == 0)
        return false;
    errno = error;
    return true;
}

// Repeats a call that fails with EINTR. The gate has been asked before this, so it sees one step
// however many attempts follow.
template<typename Call>
auto retried(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

}

void SystemCalls::setGate(Gate* gate)
{
    currentGate.store(gate, std::memory_order_release);
}

int SystemCalls::open(const std::filesystem::path& path, int flags, mode_t mode)
{
    if (refused(Step::Open, path))
        return -1;
    return retried([&] { return ::open(path.c_str(), flags | O_CLOEXEC, mode); });
}

// No mode is passed on, so the flags must not include O_CREAT.
int SystemCalls::openAt(int folder, const char* name, int flags, const std::filesystem::path& path)
{
    if (refused(Step::Open, path))
        return -1;
    return retried([&] { return ::openat(folder, name, flags | O_CLOEXEC); });
}

ssize_t SystemCalls::read(int fd, void* buffer, size_t size, const std::filesystem::path& path)
{
    if (refused(Step::Read, path))
        return -1;
    return retried([&] { return ::read(fd, buffer, size); });
}

// May write fewer bytes than asked; the caller has to go on from the returned count.
ssize_t SystemCalls::write(int fd, const void* data, size_t size, const std::filesystem::path& path)
{
    if (refused(Step::Write, path))
        return -1;
    return retried([&] { return ::write(fd, data, size); });
}

int SystemCalls::sync(int fd, const std::filesystem::path& path)
{
    if (refused(Step::Sync, path))
        return -1;
    return retried([&] { return ::fsync(fd); });
}

int SystemCalls::close(int fd, const std::filesystem::path& path)
{
    if (refused(Step::Close, path)) {
        // The descriptor goes all the same, as it does when the system's close fails.
        int error = errno;
        ::close(fd);
        // The close above may have overwritten errno, and the caller must see the gate's reason.
        errno = error;
        return -1;
    }
    // Not retried: after an interrupted close the descriptor is gone already.
    return ::close(fd);
}

// The gate is told only the source path. Flags go to renameat2: 0 replaces an existing target,
// RENAME_NOREPLACE fails with EEXIST.
int SystemCalls::rename(const std::filesystem::path& from, const std::filesystem::path& to, unsigned flags)
{
    if (refused(Step::Rename, from))
        return -1;
    return retried([&] { return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags); });
}

int SystemCalls::makeFolder(const std::filesystem::path& path, mode_t mode)
{
    if (refused(Step::MakeFolder, path))
        return -1;
    return retried([&] { return ::mkdir(path.c_str(), mode); });
}

// mkdtemp overwrites the pattern's final "XXXXXX" in place, so the buffer must be writable;
// success returns that same pointer.
char* SystemCalls::makeUniqueFolder(char* pattern)
{
    if (refused(Step::MakeFolder, pattern))
        return nullptr;
    return ::mkdtemp(pattern);
}

int SystemCalls::setMode(const std::filesystem::path& path, mode_t mode)
{
    if (refused(Step::SetMode, path))
        return -1;
    return retried([&] { return ::chmod(path.c_str(), mode); });
}

int SystemCalls::unlink(const std::filesystem::path& path)
{
    if (refused(Step::Remove, path))
        return -1;
    return retried([&] { return ::unlink(path.c_str()); });
}

int SystemCalls::unlinkAt(int folder, const char* name, int flags, const std::filesystem::path& path)
{
    if (refused(Step::Remove, path))
        return -1;
    return retried([&] { return ::unlinkat(folder, name, flags); });
}

// With flags 0 linkat does not follow a symbolic link at the existing path; the link itself gets
// the second name.
int SystemCalls::link(const std::filesystem::path& existing, const std::filesystem::path& created)
{
    if (refused(Step::Link, created))
        return -1;
    return retried([&] { return ::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, created.c_str(), 0); });
}

// The text comes back without a terminating zero and is cut silently at size, so a result equal to
// size may be incomplete.
ssize_t SystemCalls::readLink(const std::filesystem::path& path, char* buffer, size_t size)
{
    if (refused(Step::ReadLink, path))
        return -1;
    return retried([&] { return ::readlink(path.c_str(), buffer, size); });
}

int SystemCalls::symlink(const std::filesystem::path& target, const std::filesystem::path& created)
{
    if (refused(Step::Symlink, created))
        return -1;
    return retried([&] { return ::symlink(target.c_str(), created.c_str()); });
}

}
