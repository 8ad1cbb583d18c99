#pragma once

#include "app/Command.h"

namespace tintwright {

// `tintwright share`: prints the share code (ShareCode) of the theme --theme-name selects, on one line: its
// colours and options as a save would write them now, from the catalogue and the saved copy. A photo
// behind the conversation does not travel in a code; when the theme has one, a line on standard error
// says so.
class ShareCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;
};

}
