#include "platform/hosts/ApplicationMain.h"

#include "platform/core/Log.h"
#include "platform/graphics/FontSetup.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/hosts/ScriptRunner.h"
#include "platform/hosts/WindowModule.h"
#include "platform/ui/AlertView.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

namespace ui {

namespace {

int runHeadless(const LaunchOptions& options, const DelegateFactory& delegateFactory)
{
    std::ifstream file;
    if (options.script && *options.script != "-") {
        file.open(*options.script);
        if (!file) {
            core::log("Cannot read the script {:?}: {}", *options.script, std::strerror(errno));
            return 2;
        }
    }

    HeadlessHost host(delegateFactory());
    host.launch();
    int status = 0;
    if (options.script) {
        ScriptRunner runner(host);
        status = runner.run(file.is_open() ? static_cast<std::istream&>(file) : std::cin).exitStatus;
    } else {
        host.wait(0);
    }
    if (status == 0 && host.application().delegate().workFailed(host.application()))
        status = 1;
    host.application().terminate();
    return status;
}

}

int applicationMain(const LaunchOptions& options, const DelegateFactory& delegateFactory)
{
    if (options.headless) {
        // The "Saved" alert is often the first text a run lays out, right after a save.
        FontSetup::beginInBackground({ AlertView::titleFont, AlertView::messageFont });
        return runHeadless(options, delegateFactory);
    }
    // The window host begins the font set-up itself, once its video is up (SdlHost::run says why).
    return WindowModule::run(delegateFactory());
}

}
