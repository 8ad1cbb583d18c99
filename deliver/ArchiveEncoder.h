#pragma once

#include "deliver/ArchiveWriter.h"

#include <string>
#include <string_view>

namespace tintwright {

// One archive being written into memory: ArchiveWriter's work, done in the archive module. One thread
// at a time uses it.
class ArchiveEncoder {
public:
    virtual ~ArchiveEncoder() = default;
    // A folder's path ends in "/" here. After the first failure, later entries are not attempted.
    virtual void add(std::string_view path, bool folder, std::string_view bytes, mode_t mode, const ArchiveOwner& owner) = 0;
    virtual void addLink(std::string_view path, std::string_view target, const ArchiveOwner& owner) = 0;
    virtual core::Result<std::string> finish() = 0;
};

}
