#include "deliver/ArchiveModule.h"

#include "platform/core/Paths.h"

#include <fmt/format.h>

#include <dlfcn.h>

#include <mutex>

namespace tintwright {

namespace fs = std::filesystem;

namespace {

struct Loaded {
    const ArchiveBackend* backend { nullptr };
    std::string error;
};

Loaded load()
{
    fs::path module = ArchiveModule::location();
    // Never unloaded: the backend and the encoders it makes live in it.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return { nullptr, fmt::format("the archive module cannot be loaded: {}", ::dlerror()) };
    auto entry = reinterpret_cast<ArchiveModule::Entry>(::dlsym(handle, ArchiveModule::entryName));
    if (!entry)
        return { nullptr, fmt::format("{} has no entry point {}", module.string(), ArchiveModule::entryName) };
    return { entry(), {} };
}

}

fs::path ArchiveModule::location()
{
    return core::Paths::besideExecutable(fs::path("../lib/tintwright") / fileName).lexically_normal();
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
