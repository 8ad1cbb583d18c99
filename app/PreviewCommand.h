#pragma once

#include "app/Command.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tintwright {

// `tintwright preview [--theme PATH] [--page conversation|list|both] [--vision KIND] [--parts FILE]
// -o FILE.png`: draws the theme as the messaging app shows it, at the main screen's scale, as the kind of
// colour vision sees it (normal by default), and optionally lists the parts drawn as JSON. Exit status 2 when the theme cannot be read, 1 when a file cannot be written.
class PreviewCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::optional<std::filesystem::path> m_theme;
    std::string m_page { "both" };
    std::string m_vision { "normal" };
    std::optional<std::filesystem::path> m_parts;
    std::filesystem::path m_output;
};

}
