#include "platform/hosts/WindowModule.h"
#include "platform/window/SdlHost.h"

#include <type_traits>

// The window module's entry point (see ui::WindowModule), found by name once the module is loaded.
extern "C" __attribute__((visibility("default"))) int tintwright_window_main(
    std::shared_ptr<ui::ApplicationDelegate> delegate)
{
    static_assert(std::is_same_v<decltype(&tintwright_window_main), ui::WindowModule::Entry>);
    ui::SdlHost host(std::move(delegate));
    return host.run();
}
