#pragma once

#include "app/Command.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tintwright {

// `tintwright export [--theme PATH] (--deb | --zip) -o FILE`: the saved theme (or the theme folder PATH, or
// the folder of the Info.plist PATH) as a package for the phone or an archive (ThemeExport). An output
// that lies, links resolved, inside the theme folder exported, the saved theme's folder or the saved copy's
// folder would write over the live theme: refused (exit 2) before anything is written. The saved theme is
// read under its lock (ThemeLock, shared). A .deb whose package name another theme of the library has too
// (PackageNameClash) is refused (exit 1), naming that theme.
class ExportCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::optional<std::filesystem::path> m_theme;
    bool m_deb { false };
    bool m_zip { false };
    std::filesystem::path m_output;
    std::optional<std::string> m_author;
};

}
