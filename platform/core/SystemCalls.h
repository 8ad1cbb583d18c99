#pragma once

#include <sys/types.h>

#include <filesystem>

namespace core {

// The POSIX calls through which the file layer (Files, FileDescriptor) takes every step that opens, reads,
// writes or changes an entry. Each reports failure as the system does: -1 with errno set, and retries when
// a signal interrupts it.
//
// Before each step a gate, when one is in place, sees what step it is and on which path, and may refuse it
// with an errno value or end the process there. That is how tests make any one step of an operation fail
// and check what the operation leaves behind; without a gate every step goes straight to the system.
class SystemCalls {
public:
    enum class Step { Open, Read, Write, Sync, Close, Rename, MakeFolder, SetMode, Remove, Link, ReadLink, Symlink };

    class Gate {
    public:
        virtual ~Gate() = default;
        // 0 lets the step go ahead; anything else fails it with that errno value.
        virtual int admit(Step step, const std::filesystem::path& path) = 0;
    };

    // Puts the gate in place for every later step (nullptr removes it). The gate must outlive its use; it is
    // set before the steps it is to see are taken, on the thread that takes them.
    static void setGate(Gate* gate);

    // `path` names the entry for the gate; calls on an open descriptor give the path it was opened with.
    static int open(const std::filesystem::path& path, int flags, mode_t mode = 0);
    static int openAt(int folder, const char* name, int flags, const std::filesystem::path& path);
    static ssize_t read(int fd, void* buffer, size_t size, const std::filesystem::path& path);
    static ssize_t write(int fd, const void* data, size_t size, const std::filesystem::path& path);
    static int sync(int fd, const std::filesystem::path& path);
    static int close(int fd, const std::filesystem::path& path);
    // renameat2 with its flags (0, RENAME_NOREPLACE or RENAME_EXCHANGE).
    static int rename(const std::filesystem::path& from, const std::filesystem::path& to, unsigned flags = 0);
    static int makeFolder(const std::filesystem::path& path, mode_t mode);
    // mkdtemp: `pattern` ends in "XXXXXX", which becomes the new folder's own characters.
    static char* makeUniqueFolder(char* pattern);
    static int setMode(const std::filesystem::path& path, mode_t mode);
    static int unlink(const std::filesystem::path& path);
    static int unlinkAt(int folder, const char* name, int flags, const std::filesystem::path& path);
    // A hard link to the entry itself: a symbolic link is linked, never followed.
    static int link(const std::filesystem::path& existing, const std::filesystem::path& created);
    static ssize_t readLink(const std::filesystem::path& path, char* buffer, size_t size);
    static int symlink(const std::filesystem::path& target, const std::filesystem::path& created);
};

}
