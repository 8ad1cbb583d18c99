#pragma once

#include "platform/hosts/LaunchOptions.h"
#include "platform/ui/Application.h"

#include <functional>
#include <memory>

namespace ui {

using DelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;

// Creates the application with a delegate from the factory and runs it: in an SDL window, or headless
// under the script when options.headless. Returns the process exit status (0, or 2 when a script line
// fails).
int applicationMain(const LaunchOptions& options, const DelegateFactory& delegateFactory);

}
