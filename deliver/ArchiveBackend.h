#pragma once

#include "deliver/ArchiveEncoder.h"
#include "deliver/ArchiveReader.h"
#include "deliver/ArchiveWriter.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tintwright {

// What the archive module (ArchiveModule) provides: reading and writing archives through libarchive, with
// the rules ArchiveReader and ArchiveWriter state. One backend serves the whole process; it keeps no state,
// so any thread may call it at any time.
class ArchiveBackend {
public:
    virtual core::Result<std::vector<ThemeFile>> read(std::string_view bytes, ArchiveReader::Format format) const = 0;
    virtual std::unique_ptr<ArchiveEncoder> encoder(ArchiveWriter::Format format) const = 0;

protected:
    ~ArchiveBackend() = default;
};

}
