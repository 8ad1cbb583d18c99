#pragma once

#include "app/Command.h"

#include <string>

namespace tintwright {

// `tintwright generate --from COLOUR [--scheme light|dark] [--harmony complementary|analogous|triadic|monochrome]
// [--dry-run]`: fills every colour element of the catalogue that the preview's binding table gives a part
// with the generated theme's colour for it (GeneratedTheme), keeps the others and the options as they
// are, and saves as "Save Theme" does (saveAsSaveThemeDoes). Prints each key changed and, apart, the colour
// keys it kept because the table does not know them. `--dry-run` prints and writes nothing. Exit status 0
// when saved, 1 when the save failed, 2 for a bad option or value (nothing written).
class GenerateCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::string m_from;
    std::string m_scheme { "light" };
    std::string m_harmony { "complementary" };
    bool m_dryRun { false };
};

}
