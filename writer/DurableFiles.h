#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace tintwright {

// The file steps of a save, each giving the system's own reason on failure, so that the save can tell
// the user which path failed and why. What is written is flushed to disk before anything is put in place.
class DurableFiles {
public:
    // Creates the folder and every missing folder above it, each new one with the mode (the umask does not
    // narrow it). Existing folders are kept as they are; anything else standing in the way is ENOTDIR.
    static std::error_code createFolders(const std::filesystem::path& path, mode_t mode);

    // Creates a new folder inside `parent` named `prefix` followed by six random characters, and sets
    // `created` to its path. The folder starts with mode 0700.
    static std::error_code createUniqueFolder(const std::filesystem::path& parent, std::string_view prefix,
        std::filesystem::path& created);

    // Writes a new file where nothing stands yet and flushes it to disk.
    static std::error_code writeNewFile(const std::filesystem::path& path, std::string_view contents);

    // Sets the permission bits of the entry itself (chmod).
    static std::error_code setMode(const std::filesystem::path& path, mode_t mode);

    // Flushes the folder's entries to disk, so that names created or renamed in it survive a power cut.
    static std::error_code syncFolder(const std::filesystem::path& path);
};

}
