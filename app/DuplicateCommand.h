#pragma once

#include "app/Command.h"

#include <string>

namespace tintwright {

// `tintwright duplicate NAME NEW`: a copy of the theme under a new name (ThemeLibrary::duplicate).
class DuplicateCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::string m_from;
    std::string m_to;
};

}
