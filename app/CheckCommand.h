#pragma once

#include "app/Command.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tintwright {

// `tintwright check [--theme PATH] [--suggest] [--apca] [--vision KIND]`: prints one line per text of the
// preview against what lies behind it (the pair, its contrast ratio to two decimals, pass or fail), then
// one per distinction the theme must keep (the two parts, the kind of vision under which they look
// closest and their OKLab distance, pass at 0.10 or more). `--suggest` adds the fixes under each failing
// line (ThemeFixes), `--apca` APCA's Lc to each pair, `--vision` the pairs again as that kind of vision
// sees them (advice only). Exit status 0 when everything passes, 1 when anything fails, 2 when the theme
// cannot be read.
class CheckCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::optional<std::filesystem::path> m_theme;
    bool m_suggest { false };
    bool m_apca { false };
    std::optional<std::string> m_vision;
};

}
