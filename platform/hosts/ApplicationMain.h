#pragma once

#include "platform/hosts/LaunchOptions.h"
#include "platform/ui/Application.h"

#include <functional>
#include <memory>

namespace ui {

using DelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;

// Creates the application with a delegate from the factory and runs it: in a desktop window (through the
// window module), or headless under the script when options.headless (then lets pending work finish and ends
// the application). Returns the process exit status: 0; 2 when the script cannot be read or a line of it
// fails; 1 when no window can be opened (no display, or one that does not answer).
int applicationMain(const LaunchOptions& options, const DelegateFactory& delegateFactory);

}
