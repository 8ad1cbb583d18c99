#include "deliver/ArchiveModule.h"

#include "platform/core/Module.h"

#include <mutex>
#include <optional>

namespace tintwright {

namespace {

core::Result<const ArchiveBackend*> load()
{
    auto entry = TRY(core::Module::entryPoint(ArchiveModule::fileName, "the archive module", ArchiveModule::entryName));
    return reinterpret_cast<ArchiveModule::Entry>(entry)();
}

}

core::Result<const ArchiveBackend*> ArchiveModule::backend()
{
    static std::once_flag once;
    static std::optional<core::Result<const ArchiveBackend*>> loaded;
    std::call_once(once, [] { loaded = load(); });
    return *loaded;
}

}
