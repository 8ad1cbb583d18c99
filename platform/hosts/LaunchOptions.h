#pragma once

#include "platform/graphics/Geometry.h"

#include <filesystem>
#include <optional>

namespace CLI {
class App;
}

namespace ui {

// The command-line options every way of running the program shares.
struct LaunchOptions {
    std::optional<std::filesystem::path> deviceRoot;
    // The folder given with --resources; the program puts its own choice here when none is given.
    std::optional<std::filesystem::path> resources;
    Size screen { 320, 568 };
    double scale { 2 };
    bool headless { false };
    // No notices (core::notice) on standard error; log lines still show.
    bool quiet { false };
    // A script file, or "-" for standard input; none runs the editor headless once and exits.
    std::optional<std::string> script;
};

// Adds --device-root, --resources, --screen WxH, --scale N, --headless, --script and --quiet to the command
// line, with validation (a bad value is a clear message and exit status 2).
void addLaunchOptions(CLI::App& app, LaunchOptions& options);

// Fixes the device root and the resource folder (core::Paths; the current folder when options.resources
// is empty), the main screen and quietness from the options, and logs nothing. Every command calls this
// before it touches files.
void applyLaunchOptions(const LaunchOptions& options);

}
