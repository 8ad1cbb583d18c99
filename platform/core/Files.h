#pragma once

#include "platform/core/FileResult.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The file operations the application needs. Each one reports success or a readable error.
class Files {
public:
    // Whether anything exists at the path (a symbolic link counts by what it points to).
    static bool exists(const std::filesystem::path& path);

    // The whole content of a regular file, or nothing when it cannot be read.
    static std::optional<std::string> readFile(const std::filesystem::path& path);

    // Removes a file, or a folder with everything in it. Symbolic links are removed, never followed,
    // so nothing outside the folder is touched. Nothing at the path counts as success.
    static FileResult removeRecursively(const std::filesystem::path& path);

    // Creates the folder and any missing folders above it. An existing folder counts as success.
    static FileResult createFolders(const std::filesystem::path& path);

    // Replaces the file at the path with the contents so that a reader sees the old file or the new
    // one, never a part: writes a temporary file in the same folder, flushes it to disk, renames it
    // over the target and flushes the folder. A failed write leaves the old file whole and removes
    // the temporary file. The new file gets the usual permissions (0666 less the umask).
    static FileResult writeAtomically(const std::filesystem::path& path, std::string_view contents);

    // Sets the POSIX permission bits, e.g. 0777.
    static FileResult setPermissions(const std::filesystem::path& path, mode_t mode);
};

}
