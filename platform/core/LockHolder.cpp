#include "platform/core/LockHolder.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace core {

std::optional<pid_t> LockHolder::of(const FileDescriptor& locked)
{
    struct stat status;
    if (::fstat(locked.get(), &status) != 0)
        return std::nullopt;
    // Lines read "1: FLOCK  ADVISORY  WRITE 1234 08:02:131090 0 EOF"; a waiter's carries "->" after the
    // number, and the file is named by device (hexadecimal major and minor) and inode.
    const std::string file = fmt::format("{:02x}:{:02x}:{}", major(status.st_dev), minor(status.st_dev), status.st_ino);
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, pid, where;
        fields >> number >> kind;
        if (kind != "FLOCK")
            continue;
        fields >> advisory >> mode >> pid >> where;
        pid_t holder = 0;
        // A holder outside this process's view is listed as 0 or -1.
        auto [end, failed] = std::from_chars(pid.data(), pid.data() + pid.size(), holder);
        if (where == file && failed == std::errc() && holder > 0)
            return holder;
    }
    return std::nullopt;
}

}
