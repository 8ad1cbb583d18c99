#pragma once

#include "platform/ui/Application.h"

#include <memory>

namespace ui {

// The desktop window host lives in a module of its own, libtintwright-window.so, loaded only when a window
// is opened: SDL and the three dozen libraries it brings are then never mapped by a process that shows no
// window (the headless host, `plist`, every other command), which starts in half the time.
//
// The module takes the program's own platform classes from the executable, which exports them; it holds
// SDL and the host alone. It is found and loaded as core::Module says, and stays loaded until the process
// exits.
class WindowModule {
public:
    // The module's entry point: runs the application made with the delegate in a window until it is
    // closed. Returns the exit status: 0 once closed, 1 when no window can be opened.
    using Entry = int (*)(std::shared_ptr<ApplicationDelegate> delegate);
    static constexpr const char* entryName = "tintwright_window_main";
    static constexpr const char* fileName = "libtintwright-window.so";

    // Runs the application in a window through the module. Returns 1 with a message, without loading
    // anything, when the environment names no display, and 1 with a message when the module cannot be
    // loaded; otherwise what the entry returns.
    static int run(std::shared_ptr<ApplicationDelegate> delegate);
};

}
