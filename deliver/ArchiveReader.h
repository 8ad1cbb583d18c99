#pragma once

#include "deliver/ThemeFiles.h"
#include "deliver/DeliveryResult.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tintwright {

// Reads an archive from memory through libarchive (in the archive module, ArchiveModule) into its files and
// folders, refusing what could make extracting it write outside its own folder or exhaust the machine.
// Nothing is written anywhere.
//
// Refused, with a message naming the entry: a path that is absolute or has a ".." part; a symbolic or hard
// link pointing outside the archive's folder; a file claiming more than ThemeFiles::maxFileSize, or more
// than maxTotalSize in all; more than maxEntries entries; an archive that is truncated or damaged. Links
// that stay inside and special files (devices, pipes) are left out: a theme has no use for them.
class ArchiveReader {
public:
    enum class Format {
        Ar,  // the outer container of a .deb
        Tar, // plain, or compressed with gzip, xz, zstd, bzip2 or lzma
        Zip, // read through its central directory, so a zip cut short is noticed
    };

    static constexpr std::uint64_t maxTotalSize = 256u << 20;
    static constexpr std::size_t maxEntries = 10000;

    // Paths come out relative, without a leading "./" or a trailing "/"; the archive's own root entry is
    // left out. Fails, saying so, when the archive module cannot be loaded.
    static DeliveryResult read(std::string_view bytes, Format format, std::vector<ThemeFile>& entries);
};

}
