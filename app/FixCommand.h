#pragma once

#include "app/Command.h"

namespace tintwright {

// `tintwright fix [--dry-run]`: applies the first fix of every failing pair and distinction of the theme a
// save would write now (ThemeFixes::fixAll) to the editor's records and saves as "Save Theme" does
// (saveAsSaveThemeDoes). Prints each key changed, its colour before and after; `--dry-run` prints them and
// changes nothing. Exit status 0 when the theme passes every check afterwards, 1 when something could not
// be fixed or saved (the rest is saved), 2 when the catalogue cannot be read.
class FixCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    bool m_dryRun { false };
};

}
