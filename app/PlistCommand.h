#pragma once

#include "app/Command.h"

namespace tintwright {

// `tintwright plist`: prints to standard output the theme property list (XML) that a save would write
// now, built from the catalogue and the saved copy under the configured device root. Log lines go to
// standard error.
class PlistCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;
};

// What the command does, callable without a command line. Returns the exit status.
int printThemePropertyList();

}
