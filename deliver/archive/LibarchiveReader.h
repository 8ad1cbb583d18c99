#pragma once

#include "deliver/ArchiveReader.h"

namespace tintwright {

// ArchiveReader's work, inside the archive module: libarchive reads the archive, and this class applies
// ArchiveReader's rules to every entry.
class LibarchiveReader {
public:
    static core::Result<std::vector<ThemeFile>> read(std::string_view bytes, ArchiveReader::Format format);
};

}
