#pragma once

#include "deliver/ArchiveEncoder.h"

#include <memory>
#include <string>

struct archive;
struct archive_entry;

namespace tintwright {

// ArchiveWriter's work, inside the archive module: one archive written into memory by libarchive.
class LibarchiveWriter final : public ArchiveEncoder {
public:
    explicit LibarchiveWriter(ArchiveWriter::Format format);

    void add(std::string_view path, bool folder, std::string_view bytes, mode_t mode, const ArchiveOwner& owner) override;
    void addLink(std::string_view path, std::string_view target, const ArchiveOwner& owner) override;
    core::Result<std::string> finish() override;

private:
    using Entry = std::unique_ptr<archive_entry, void (*)(archive_entry*)>;
    Entry newEntry(std::string_view path, const ArchiveOwner& owner) const;
    void write(archive_entry* entry, std::string_view bytes);
    void fail();

    struct Closer {
        void operator()(archive* handle) const;
    };
    std::unique_ptr<archive, Closer> m_archive;
    std::string m_bytes;
    std::string m_error; // the first failure; later entries are not attempted
};

}
