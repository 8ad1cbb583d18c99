/*
 * Passes an archive held in memory to the archive module's backend, and puts the read's context
 * before the message when no backend can be had.
 */
#include "deliver/ArchiveReader.h"

#include "deliver/ArchiveBackend.h"
#include "deliver/ArchiveModule.h"

namespace tintwright {

core::Result<std::vector<ThemeFile>> ArchiveReader::read(std::string_view bytes, Format format)
{
    auto backend = ArchiveModule::backend();
    if (!backend.ok())
        return backend.failure().withMessage("Cannot read the archive: " + backend.failure().message());
    return (*backend)->read(bytes, format);
}

}
