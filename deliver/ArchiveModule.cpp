/*
 * Resolves the archive module's entry point once per process and lends the resulting backend to
 * its callers. An archive read goes through that backend, and a failed load comes back as the
 * read's own failure.
 */
#include "deliver/ArchiveModule.h"

#include "deliver/ArchiveBackend.h"
#include "deliver/ArchiveReader.h"
#include "platform/core/Module.h"

#include <mutex>
#include <optional>

namespace tintwright {

namespace {

core::Result<const ArchiveBackend*> load()
{
    auto entry = TRY(core::Module::entryPoint(ArchiveModule::fileName, "the archive module", ArchiveModule::entryName));
    // The entry point arrives untyped; Entry is the signature the module must export under
    // entryName.
    return reinterpret_cast<ArchiveModule::Entry>(entry)();
}

}

core::Result<const ArchiveBackend*> ArchiveModule::backend()
{
    // Threads that arrive during the first load wait in call_once, so the optional is filled
    // before it is dereferenced.
    static std::once_flag once;
    static std::optional<core::Result<const ArchiveBackend*>> loaded;
    std::call_once(once, [] { loaded = load(); });
    return *loaded;
}

// The reading itself is the module's (archive/LibarchiveReader.cpp); here it is only handed over.
core::Result<std::vector<ThemeFile>> ArchiveReader::read(std::string_view bytes, Format format)
{
    auto backend = ArchiveModule::backend();
    if (!backend.ok())
        return backend.failure().withMessage("Cannot read the archive: " + backend.failure().message());
    return (*backend)->read(bytes, format);
}

}
