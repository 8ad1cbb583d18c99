#include "deliver/ArchiveReader.h"

#include "deliver/ArchiveBackend.h"
#include "deliver/ArchiveModule.h"

namespace tintwright {

DeliveryResult ArchiveReader::read(std::string_view bytes, Format format, std::vector<ThemeFile>& entries)
{
    entries.clear();
    std::string error;
    const ArchiveBackend* backend = ArchiveModule::backend(error);
    if (!backend)
        return DeliveryResult::failure("Cannot read the archive: " + error);
    return backend->read(bytes, format, entries);
}

}
