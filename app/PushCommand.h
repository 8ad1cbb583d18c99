#pragma once

#include "app/Command.h"
#include "deliver/ThemePush.h"

#include <string>

namespace tintwright {

// `tintwright push [--port N] [--identity FILE] [--ssh-option KEY=VALUE]... [--remote-dir DIR] [USER@]HOST`:
// sends the saved theme folder to the phone through the system's ssh (ThemePush). Exit 1 with the reason
// when it cannot be done. The theme is read under its lock (ThemeLock, shared).
class PushCommand : public Command {
public:
    CLI::App* addTo(CLI::App& commandLine) override;
    int run() override;

private:
    std::string m_destination;
    PushTarget m_options;
    bool m_all { false };
};

}
