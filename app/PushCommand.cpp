/*
 * Gathers the phone's address and the ssh settings from the command line, picks the themes to send
 * and pushes them one after another, each under its own shared lock. Most settings are parsed
 * straight into a push target; the destination is kept as text, checked during parsing and taken
 * apart again when the command runs. A theme that cannot be locked or sent does not stop the
 * others.
 */
#include "app/PushCommand.h"

#include "library/ThemeLibrary.h"
#include "model/ThemeLocations.h"
#include "model/ThemeLock.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>

namespace tintwright {

CLI::App* PushCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("push",
        "Send the saved theme to a phone over SSH (the system's ssh, with your keys, agent, ~/.ssh/config and "
        "known hosts); it is swapped in whole, so biteSMS never sees half a theme");
    command->fallthrough();
    command->add_option("--port", m_options.port, "SSH port on the phone (for the USB route: iproxy 2222 22, then --port 2222 localhost)")
        ->type_name("N")
        ->check(CLI::Range(1, 65535));
    command->add_option("--identity", m_options.identity, "Private key file for ssh -i")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    command->add_option("--ssh-option", m_options.sshOptions, "An ssh -o option, e.g. ConnectTimeout=10 (repeatable)")
        ->type_name("KEY=VALUE")
        // One value each time it is given, so that the destination after it is never taken for another.
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // A validator answers with an empty string to accept. The first equals sign needs
                // at least one character before it: "Port=22" and "Port=" pass, "=22" and "Port"
                // are refused.
                auto equals = text.find('=');
                return equals != std::string::npos && equals > 0 ? "" : "An ssh option must be KEY=VALUE: " + text;
            },
            ""));
    command->add_option("--remote-dir", m_options.remoteFolder,
               "Folder on the phone that holds the themes (default: " + std::string(PushTarget::defaultRemoteFolder) + ")")
        ->type_name("DIR")
        ->check(CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "The remote folder must not be empty" : ""; }, ""));
    command->add_flag("--all", m_all, "Send every theme that has been saved, each to its own folder on the phone");
    command->add_option("destination", m_destination, "The phone, as [USER@]HOST (default user: mobile)")
        ->type_name("[USER@]HOST")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // The same parser is used again in the run, so a destination accepted here gives a
                // user and a host there too.
                auto target = PushTarget::fromDestination(text);
                if (target.host.empty() || target.user.empty())
                    return "The destination must be [USER@]HOST: " + text;
                return "";
            },
            ""));
    return command;
}

int PushCommand::run()
{
    auto parsed = PushTarget::fromDestination(m_destination);
    // Starts from the parsed options, so that port, identity, ssh options and remote folder carry
    // over; only user and host are then replaced from the destination.
    PushTarget target = m_options;
    target.user = parsed.user;
    target.host = parsed.host;
    std::vector<ThemeLocations> themes;
    if (m_all) {
        // Every theme saved at least once; one not saved yet has nothing to send.
        for (const auto& theme : ThemeLibrary::list()) {
            if (theme.lastSaved)
                themes.push_back(theme.locations);
        }
    } else {
        themes.push_back(ThemeLocations::current());
    }
    // Turns to 1 at the first failure and stays there. With three themes and the second one
    // locked, the first and third are still sent and the run ends with 1; with --all and no theme
    // saved yet, the loop does nothing and the run ends with 0.
    int status = 0;
    for (const auto& locations : themes) {
        // No save or import replaces the theme while it is sent.
        auto lock = ThemeLock::take(locations, core::FolderLock::Access::Shared);
        if (!lock.ok()) {
            core::log("{}", lock.failure().after("Could not lock").message());
            status = 1;
            continue;
        }
        // The lock is a local of the loop body, so it lives through the push and is gone before
        // the next theme's lock is taken.
        if (auto pushed = ThemePush::push(locations.themeFolder, target); !pushed.ok()) {
            core::log("{}", pushed.failure().message());
            status = 1;
            continue;
        }
        core::notice("Pushed {} to {}@{}:{}", locations.themeFolder.string(), target.user, target.host, target.remoteFolder);
    }
    return status;
}

}
