#pragma once

#include "app/Command.h"

#include <string>

namespace tintwright {

// `tintwright delete NAME`: the theme to the desktop's trash (ThemeLibrary::remove), from where a file
// manager restores it.
class DeleteCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::string m_name;
};

}
