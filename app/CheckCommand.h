#pragma once

#include "app/Command.h"

#include <filesystem>
#include <optional>

namespace tintwright {

// `tintwright check [--theme PATH]`: prints one line per text of the preview against what lies behind
// it (the pair, its contrast ratio to two decimals, pass or fail). Exit status 0 when every text passes,
// 1 when any fails, 2 when the theme cannot be read.
class CheckCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::optional<std::filesystem::path> m_theme;
};

}
