/*
 * Checks that the environment names a display, looks up the module's entry point and passes the
 * delegate on to it; without a display, or when the lookup fails, it logs a message and returns 1.
 */
#include "platform/hosts/WindowModule.h"

#include "platform/core/Log.h"
#include "platform/core/Module.h"

#include <cstdlib>

namespace ui {

namespace {

// A variable that is set but empty counts as not set.
bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

}

int WindowModule::run(std::shared_ptr<ApplicationDelegate> delegate)
{
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        core::log("No display to open a window on: set DISPLAY (or WAYLAND_DISPLAY), or run with --headless.");
        return 1;
    }
    auto entry = core::Module::entryPoint(fileName, "the window module", entryName);
    if (!entry.ok()) {
        core::log("Cannot open a window: {}", entry.failure().message());
        return 1;
    }
    return reinterpret_cast<Entry>(*entry)(std::move(delegate));
}

}
