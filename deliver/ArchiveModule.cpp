#include "deliver/ArchiveModule.h"

#include "platform/core/Module.h"

#include <mutex>

namespace tintwright {

namespace {

struct Loaded {
    const ArchiveBackend* backend { nullptr };
    std::string error;
};

Loaded load()
{
    Loaded loaded;
    if (auto entry = reinterpret_cast<ArchiveModule::Entry>(
            core::Module::entryPoint(ArchiveModule::fileName, "the archive module", ArchiveModule::entryName, loaded.error)))
        loaded.backend = entry();
    return loaded;
}

}

const ArchiveBackend* ArchiveModule::backend(std::string& error)
{
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = load(); });
    error = loaded.error;
    return loaded.backend;
}

}
