#pragma once

#include "app/Command.h"

#include <optional>
#include <string>

namespace tintwright {

// `tintwright new NAME [--from-preset P]`: a new theme (ThemeLibrary::create) with the catalogue's
// defaults, or a built-in preset's colours and options (Presets), then saved once, so that its theme
// folder is there to push or export at once.
class NewCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::string m_name;
    std::optional<std::string> m_preset;
};

}
