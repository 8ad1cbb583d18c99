#pragma once

#include "app/Command.h"

#include <filesystem>
#include <optional>

namespace tintwright {

// `tintwright export [--theme PATH] (--deb | --zip) -o FILE`: the saved theme (or the theme folder PATH, or
// the folder of the Info.plist PATH) as a package for the phone or an archive (ThemeExport).
class ExportCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::optional<std::filesystem::path> m_theme;
    bool m_deb { false };
    bool m_zip { false };
    std::filesystem::path m_output;
};

}
