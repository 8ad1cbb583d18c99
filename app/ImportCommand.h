#pragma once

#include "app/Command.h"
#include "model/ThemeElement.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tintwright {

// `tintwright import PATH|CODE [--replace NAME]`: a theme folder, Info.plist, .deb or .zip, or a share code
// (ShareCode; text that names no file and begins as a code does), becomes a new theme
// of the library under its own name (its property list's "name", else its folder's; "NAME 2", "NAME 3", ...
// where that is taken), or with --replace the saved copy of that theme, which the next start restores
// (ThemeSource, ThemeImport). Prints the balloon lists whose colours were taken, the keys
// restored, the values refused (when any) and, apart, the keys the catalogue does not know.
class ImportCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::string m_source;
    std::optional<std::string> m_replace;
};

// What the command does, for the command and for a theme dropped onto the window: reads, applies and
// writes the report to `out`. Returns the exit status (0, or 1 with the reason logged; nothing changed then).
// `replace` names the theme to replace; without it the import is a new theme.
int importTheme(const std::filesystem::path& path, std::FILE* out, const std::optional<std::string>& replace = std::nullopt);
// The same with the catalogue already read (the report names the keys it does not know).
int importTheme(const std::filesystem::path& path, std::FILE* out, const ThemeElementList& catalogue,
    const std::optional<std::string>& replace = std::nullopt);

// The same for a share code: its colours and options become a new theme (or, with `replace`, that theme's
// saved copy), checked as an imported property list's are. A code that cannot be read is refused (1, the
// reason logged) with nothing written.
int importShareCode(std::string_view code, std::FILE* out, const std::optional<std::string>& replace = std::nullopt);
int importShareCode(std::string_view code, std::FILE* out, const ThemeElementList& catalogue,
    const std::optional<std::string>& replace = std::nullopt);

}
