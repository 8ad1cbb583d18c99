#pragma once

#include "platform/core/Result.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The file operations of the application, each made of SystemCalls steps. A failure carries the system's
// error and the path it failed on. What is written is flushed to disk before it is put in place.
namespace Files {

// Whether anything exists at the path (a symbolic link counts by what it points to).
bool exists(const std::filesystem::path& path);
// Whether an entry of any kind stands at the path itself (a symbolic link counts, dangling or not).
bool entryExists(const std::filesystem::path& path);
// Whether a folder stands at the path itself (a symbolic link to a folder does not count).
bool isFolder(const std::filesystem::path& path);

// The whole content of a regular file. Fails with the system's error, EISDIR for anything that is no
// regular file, EFBIG when the file holds more than `maxBytes` (checked before it is read, so a huge file
// costs nothing).
Result<std::string> readFile(const std::filesystem::path& path,
    std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

// The names in a folder, "." and ".." left out, in no particular order. A symbolic link is not
// followed: it gives ENOTDIR or ELOOP.
Result<std::vector<std::string>> listFolder(const std::filesystem::path& path);

// Removes a file, or a folder with everything in it. Symbolic links are removed, never followed,
// so nothing outside the folder is touched. Nothing at the path counts as success. The error names the
// first entry that could not be removed; the removal goes on past it.
Result<void> removeRecursively(const std::filesystem::path& path);

// Creates the folder and every missing folder above it, each new one with the mode (the umask does not
// narrow it). Existing folders are kept as they are; anything else standing in the way is ENOTDIR.
Result<void> createFolders(const std::filesystem::path& path, mode_t mode);

// Creates a new folder inside `parent` named `prefix` followed by six random characters, and gives its
// path. The folder starts with mode 0700.
Result<std::filesystem::path> createUniqueFolder(const std::filesystem::path& parent, std::string_view prefix);

// Writes a new file where nothing stands yet, with mode 0600, and flushes it to disk. A failed write
// removes what it created.
Result<void> writeNewFile(const std::filesystem::path& path, std::string_view contents);

// Replaces the file at the path with the contents so that a reader sees the old file or the new
// one, never a part: writes a new file beside it, renames it over the target and flushes the folder.
// A failed write leaves the old file whole and removes the new one. The new file gets the usual
// permissions (0666 less the umask).
Result<void> writeAtomically(const std::filesystem::path& path, std::string_view contents);

// Puts a second name on an entry that is not a folder: a hard link, or where the file system cannot
// link the two (another device, no hard links) a copy, flushed to disk, with the same permission bits.
// A symbolic link gets a new link with the same target; it is never followed.
Result<void> linkOrCopy(const std::filesystem::path& existing, const std::filesystem::path& created);

// Renames the entry itself (a symbolic link is moved, not followed), replacing what stands at `to`.
Result<void> rename(const std::filesystem::path& from, const std::filesystem::path& to);

// Renames the entry unless something stands at `to` already (EEXIST then); the check and the rename are
// one step, so nothing that appears at `to` meanwhile is replaced.
Result<void> renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Sets the POSIX permission bits of the entry (chmod), e.g. 0755.
Result<void> setMode(const std::filesystem::path& path, mode_t mode);

// Flushes the folder's entries to disk, so that names created or renamed in it survive a power cut.
Result<void> syncFolder(const std::filesystem::path& path);

}

}
