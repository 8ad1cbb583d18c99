#pragma once

#include "app/Command.h"

#include <string>

namespace tintwright {

// `tintwright rename OLD NEW`: the theme under a new name (ThemeLibrary::rename), its theme folder and saved
// copy with it.
class RenameCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::string m_from;
    std::string m_to;
};

}
