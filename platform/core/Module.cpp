/*
 * Finds a module by its place relative to the executable, loads it and looks up one symbol, which
 * the caller must cast to the right type.
 */
#include "platform/core/Module.h"

#include "platform/core/Paths.h"

#include <fmt/format.h>

#include <dlfcn.h>

#include <filesystem>

namespace core {

namespace fs = std::filesystem;

namespace {

fs::path location(std::string_view fileName)
{
    return Paths::besideExecutable(fs::path("../lib/tintwright") / fileName).lexically_normal();
}

}

Result<void*> Module::entryPoint(std::string_view fileName, std::string_view description, const char* entryName)
{
    fs::path module = location(fileName);
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the module's symbols out of later lookups.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return Failure(fmt::format("{} cannot be loaded: {}", description, ::dlerror()), module);
    void* entry = ::dlsym(handle, entryName);
    if (!entry)
        return Failure(fmt::format("{} has no entry point {}", module.string(), entryName), module);
    return entry;
}

}
