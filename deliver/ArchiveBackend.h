#pragma once

#include "deliver/ArchiveReader.h"
#include "deliver/ArchiveWriter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// One archive being written into memory (ArchiveWriter's work, done by the archive module).
class ArchiveEncoder {
public:
    virtual ~ArchiveEncoder() = default;
    // A folder's path ends in "/" here. After the first failure, later entries are not attempted.
    virtual void add(std::string_view path, bool folder, std::string_view bytes, mode_t mode, const ArchiveOwner& owner) = 0;
    virtual DeliveryResult finish(std::string& bytes) = 0;
};

// What the archive module (ArchiveModule) provides: reading and writing archives through libarchive, with
// the rules ArchiveReader and ArchiveWriter state.
class ArchiveBackend {
public:
    virtual DeliveryResult read(std::string_view bytes, ArchiveReader::Format format, std::vector<ThemeFile>& entries) const = 0;
    virtual std::unique_ptr<ArchiveEncoder> encoder(ArchiveWriter::Format format) const = 0;

protected:
    ~ArchiveBackend() = default;
};

}
