#pragma once

#include "app/Command.h"
#include "model/ThemeElement.h"

#include <cstdio>
#include <filesystem>

namespace tintwright {

// `tintwright import PATH`: a theme folder, Info.plist, .deb or .zip becomes the saved copy, which the next
// start restores (ThemeSource, ThemeImport). Prints the balloon lists whose colours were taken, the keys
// restored, the values refused (when any) and, apart, the keys the catalogue does not know.
class ImportCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::filesystem::path m_path;
};

// What the command does, for the command and for a theme dropped onto the window: reads, applies and
// writes the report to `out`. Returns the exit status (0, or 1 with the reason logged; nothing changed then).
int importTheme(const std::filesystem::path& path, std::FILE* out);
// The same with the catalogue already read (the report names the keys it does not know).
int importTheme(const std::filesystem::path& path, std::FILE* out, const ThemeElementList& catalogue);

}
