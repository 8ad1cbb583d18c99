/*
 * Opens the application's window through a shared module loaded at run time. run checks that a
 * display is named, loads the module from its place relative to the executable, looks up the entry
 * point and hands it the delegate; a step that fails logs why and returns 1.
 */
#include "platform/hosts/WindowModule.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <cstdlib>
#include <dlfcn.h>

namespace ui {

namespace fs = std::filesystem;

namespace {

// A variable set to an empty string counts as not set.
bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

}

fs::path WindowModule::location()
{
    return core::Paths::besideExecutable(fs::path("../lib/tintwright") / fileName).lexically_normal();
}

int WindowModule::run(std::shared_ptr<ApplicationDelegate> delegate)
{
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        core::log("No display to open a window on: set DISPLAY (or WAYLAND_DISPLAY), or run with --headless.");
        return 1;
    }
    fs::path module = location();
    // Never unloaded: SDL and the display libraries it opens keep state until the process exits.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the module's symbols while loading, so a missing one fails here and not in
    // the middle of a run.
    if (!handle) {
        core::log("Cannot open a window: the window module cannot be loaded: {}", ::dlerror());
        return 1;
    }
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, entryName));
    if (!entry) {
        core::log("Cannot open a window: {} has no entry point {}", module.string(), entryName);
        return 1;
    }
    return entry(std::move(delegate));
}

}
