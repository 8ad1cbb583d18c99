#pragma once

#include "app/Command.h"

namespace tintwright {

// `tintwright themes [--json]`: every theme of the library (ThemeLibrary), one a line: its name, its theme
// folder, when it was last saved, and whether what a save would write now passes `check` (with the number
// of pairs that fail). --json gives the same as a JSON array for scripts.
class ThemesCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    bool m_json { false };
};

}
