#pragma once

#include "app/Command.h"

#include <string>

namespace tintwright {

// `tintwright generate (--from COLOUR | --from-photo PHOTO) [--scheme light|dark] [--harmony complementary|analogous|triadic|monochrome]
// [--dry-run]`: fills every colour element of the catalogue that the preview's binding table gives a part
// with the generated theme's colour for it (GeneratedTheme), keeps the others and the options as they
// are, and saves as "Save Theme" does (saveAsSaveThemeDoes). Prints each key changed and, apart, the colour
// keys it kept because the table does not know them. `--dry-run` prints and writes nothing. Exit status 0
// when saved, 1 when the save failed, 2 for a bad option or value (nothing written).
//
// `--from-photo` does the whole road from a photo: the photo goes behind the conversation (placed to just
// cover the screen), its six dominant colours are printed (PhotoPalette), the best of them seeds the theme,
// and the photo is veiled as little as the timestamps need to read over it.
class GenerateCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::string m_from;
    std::string m_fromPhoto;
    std::string m_scheme { "light" };
    bool m_schemeGiven { false };
    std::string m_harmony { "complementary" };
    bool m_dryRun { false };
};

}
