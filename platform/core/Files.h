#pragma once

#include "platform/core/FileError.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The file operations of the application, each made of SystemCalls steps. Each reports the system's reason
// and the path it failed on. What is written is flushed to disk before it is put in place.
namespace Files {

// Whether anything exists at the path (a symbolic link counts by what it points to).
bool exists(const std::filesystem::path& path);
// Whether an entry of any kind stands at the path itself (a symbolic link counts, dangling or not).
bool entryExists(const std::filesystem::path& path);
// Whether a folder stands at the path itself (a symbolic link to a folder does not count).
bool isFolder(const std::filesystem::path& path);

// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);
// The same, telling why not: the system's error, EISDIR for anything that is no regular file, EFBIG
// when the file holds more than `maxBytes` (checked before it is read, so a huge file costs nothing).
FileError readFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& contents);

// The names in a folder, "." and ".." left out, in no particular order. A symbolic link is not
// followed: it gives ENOTDIR or ELOOP.
FileError listFolder(const std::filesystem::path& path, std::vector<std::string>& names);

// Removes a file, or a folder with everything in it. Symbolic links are removed, never followed,
// so nothing outside the folder is touched. Nothing at the path counts as success. The error names the
// first entry that could not be removed; the removal goes on past it.
FileError removeRecursively(const std::filesystem::path& path);

// Creates the folder and every missing folder above it, each new one with the mode (the umask does not
// narrow it). Existing folders are kept as they are; anything else standing in the way is ENOTDIR.
FileError createFolders(const std::filesystem::path& path, mode_t mode);

// Creates a new folder inside `parent` named `prefix` followed by six random characters, and sets
// `created` to its path. The folder starts with mode 0700.
FileError createUniqueFolder(const std::filesystem::path& parent, std::string_view prefix,
    std::filesystem::path& created);

// Writes a new file where nothing stands yet, with mode 0600, and flushes it to disk. A failed write
// removes what it created.
FileError writeNewFile(const std::filesystem::path& path, std::string_view contents);

// Replaces the file at the path with the contents so that a reader sees the old file or the new
// one, never a part: writes a new file beside it, renames it over the target and flushes the folder.
// A failed write leaves the old file whole and removes the new one. The new file gets the usual
// permissions (0666 less the umask).
FileError writeAtomically(const std::filesystem::path& path, std::string_view contents);

// Puts a second name on an entry that is not a folder: a hard link, or where the file system cannot
// link the two (another device, no hard links) a copy, flushed to disk, with the same permission bits.
// A symbolic link gets a new link with the same target; it is never followed.
FileError linkOrCopy(const std::filesystem::path& existing, const std::filesystem::path& created);

// Renames the entry itself (a symbolic link is moved, not followed), replacing what stands at `to`.
FileError rename(const std::filesystem::path& from, const std::filesystem::path& to);

// Renames the entry unless something stands at `to` already (EEXIST then); the check and the rename are
// one step, so nothing that appears at `to` meanwhile is replaced.
FileError renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Sets the POSIX permission bits of the entry (chmod), e.g. 0755.
FileError setMode(const std::filesystem::path& path, mode_t mode);

// Flushes the folder's entries to disk, so that names created or renamed in it survive a power cut.
FileError syncFolder(const std::filesystem::path& path);

}

}
