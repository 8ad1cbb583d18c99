#pragma once

#include "deliver/ArchiveReader.h"

namespace tintwright {

// ArchiveReader's work, inside the archive module: libarchive reads the archive, and ArchiveReader's rules
// are applied to every entry as it comes.
namespace LibarchiveReader {

core::Result<std::vector<ThemeFile>> read(std::string_view bytes, ArchiveReader::Format format);

}

}
