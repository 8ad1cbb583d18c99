#include "deliver/ArchiveBackend.h"
#include "deliver/ArchiveModule.h"
#include "deliver/archive/LibarchiveReader.h"
#include "deliver/archive/LibarchiveWriter.h"

#include <type_traits>

namespace tintwright {

namespace {

class LibarchiveBackend final : public ArchiveBackend {
public:
    core::Result<std::vector<ThemeFile>> read(std::string_view bytes, ArchiveReader::Format format) const override
    {
        return LibarchiveReader::read(bytes, format);
    }

    std::unique_ptr<ArchiveEncoder> encoder(ArchiveWriter::Format format) const override
    {
        return std::make_unique<LibarchiveWriter>(format);
    }
};

}

}

// The module's one visible symbol (it is built with hidden visibility).
extern "C" __attribute__((visibility("default"))) const tintwright::ArchiveBackend* tintwright_archive_backend()
{
    static const tintwright::LibarchiveBackend backend;
    return &backend;
}

// The entry's type is the one the loader expects.
static_assert(std::is_same_v<decltype(&tintwright_archive_backend), tintwright::ArchiveModule::Entry>);
