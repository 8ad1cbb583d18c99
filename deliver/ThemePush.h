#pragma once

#include "platform/core/Result.h"
#include "model/ThemeLocations.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// Where and how a push reaches the phone. Everything here goes to the system's ssh as arguments, so the
// user's keys, agent, ~/.ssh/config and known hosts work as they do for ssh itself.
struct PushTarget {
    static constexpr std::string_view defaultUser = "mobile";
    static constexpr std::string_view defaultRemoteFolder = ThemeLocations::themesFolderOnPhone;
    // Seconds ssh waits for the phone to answer, unless the options or ssh's configuration set ConnectTimeout.
    static constexpr int defaultConnectTimeout = 10;

    std::string user { defaultUser };
    std::string host;
    std::optional<int> port;
    std::optional<std::filesystem::path> identity;
    std::vector<std::string> sshOptions; // each "KEY=VALUE", passed as -o
    std::string remoteFolder { defaultRemoteFolder };

    // "[USER@]HOST": the user is what comes before the last "@", else the default.
    static PushTarget fromDestination(std::string_view destination);
};

// Sends a theme folder to the phone over ssh and swaps it in there in one step.
//
// The folder travels as a tar stream on ssh's standard input to a fixed sh script on the phone, whose only
// inputs are the remote folder and the theme's name, single-quoted. The script unpacks the stream into a
// staging folder beside the theme, checks that it arrived to its last entry, carries into it the entries of
// the theme on the phone that the push does not bring (what it brings replaces their old versions), and
// only then renames the old theme aside and the new one in (ignoring hang-ups from then on, so a dropped connection cannot stop it between the two renames).
// A push cut short leaves the previous theme in place and its staging folder behind; the next push puts back
// a theme left aside and removes what earlier pushes left. A push that succeeds leaves nothing beside the
// theme.
class ThemePush {
public:
    // Fails with a message for: no saved theme in `themeFolder`, the host unreachable or silent, authentication
    // refused, the host key not verified, no space or a folder not writable on the phone, a theme there
    // that cannot be replaced (a read-only folder in it: left whole), entries there that cannot be kept, a
    // theme that did not arrive whole, and
    // any other failure of ssh (with what it said).
    static core::Result<void> push(const std::filesystem::path& themeFolder, const PushTarget& target);

    // The text in single quotes for a POSIX shell, a quote inside written as '\''.
    static std::string shellQuoted(std::string_view text);
};

}
