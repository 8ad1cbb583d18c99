#pragma once

#include "deliver/ThemeFiles.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tintwright {

// Reads an archive from memory through libarchive (in the archive module, ArchiveModule) into its files and
// folders, refusing what could make extracting it write outside its own folder or exhaust the machine.
// Nothing is written anywhere.
//
// Refused, with a message naming the entry: a path that is absolute or has a ".." part; a hard link whose
// target is; a file claiming more than ThemeFiles::maxFileSize, or more than maxTotalSize in all; more than
// maxEntries entries; an archive that is truncated or damaged; an encrypted entry, or one compressed in a
// way libarchive cannot read (Deflate64), each said as such. A symbolic link comes out as a link with its
// target as written (where it may point is for the reader of the theme to judge); a hard link to a file
// read before it as a copy of that file; special files (devices, pipes) are left out. An ar member is a
// file whatever its mode says. Names are read as UTF-8, a zip's names without its UTF-8 flag as CP437.
namespace ArchiveReader {

enum class Format {
    Ar,  // the outer container of a .deb
    Tar, // plain, or compressed with gzip, xz, zstd, bzip2 or lzma
    Zip, // read through its central directory, so a zip cut short is noticed
};

inline constexpr std::uint64_t maxTotalSize = 256u << 20;
inline constexpr std::size_t maxEntries = 10000;

// Paths come out relative, without a leading "./" or a trailing "/"; the archive's own root entry is
// left out. Fails, saying so, when the archive module cannot be loaded. Defined beside the module's
// loading (ArchiveModule.cpp), which hands the bytes to the module.
core::Result<std::vector<ThemeFile>> read(std::string_view bytes, Format format);

}

}
