/*
 * Turns the arguments into one run of a subcommand or of the editor. The subcommands register
 * before parsing, each binding options to its own object; after a good parse the resources are
 * located, the launch options applied and the theme selected, so that a command or the editor
 * finds the theme already chosen. A failure on the way ends the run with a status before any later
 * step starts.
 */
#include "app/CommandLine.h"

#include "app/AppDelegate.h"
#include "app/BackgroundCommand.h"
#include "app/CheckCommand.h"
#include "app/Command.h"
#include "app/DeleteCommand.h"
#include "app/DuplicateCommand.h"
#include "app/ExportCommand.h"
#include "app/FixCommand.h"
#include "app/GenerateCommand.h"
#include "app/ImportCommand.h"
#include "app/NewCommand.h"
#include "app/PlistCommand.h"
#include "app/PreviewCommand.h"
#include "app/PushCommand.h"
#include "app/RenameCommand.h"
#include "app/ResourceFolder.h"
#include "app/ShareCommand.h"
#include "app/ThemesCommand.h"
#include "library/ThemeInUse.h"
#include "library/ThemeLibrary.h"
#include "library/ThemeName.h"
#include "model/ThemeLocations.h"
#include "model/ThemeModel.h"
#include "platform/core/Log.h"
#include "platform/hosts/ApplicationMain.h"
#include "platform/hosts/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <vector>

namespace tintwright {

namespace {

// The order here is the order of registration, and so the one in which the help lists the
// subcommands.
std::vector<std::unique_ptr<Command>> allCommands()
{
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<PlistCommand>());
    commands.push_back(std::make_unique<PreviewCommand>());
    commands.push_back(std::make_unique<CheckCommand>());
    commands.push_back(std::make_unique<FixCommand>());
    commands.push_back(std::make_unique<GenerateCommand>());
    commands.push_back(std::make_unique<PushCommand>());
    commands.push_back(std::make_unique<ExportCommand>());
    commands.push_back(std::make_unique<ImportCommand>());
    commands.push_back(std::make_unique<ShareCommand>());
    commands.push_back(std::make_unique<BackgroundCommand>());
    commands.push_back(std::make_unique<ThemesCommand>());
    commands.push_back(std::make_unique<NewCommand>());
    commands.push_back(std::make_unique<RenameCommand>());
    commands.push_back(std::make_unique<DuplicateCommand>());
    commands.push_back(std::make_unique<DeleteCommand>());
    return commands;
}

}

int runCommandLine(int argc, char** argv)
{
    CLI::App cli { "Tintwright: builds biteSMS themes.\n"
                   "Without a command, opens the theme editor in a window (or headless with --headless)." };
    cli.set_version_flag("--version", "Tintwright 2.1");
    ui::LaunchOptions options;
    ui::addLaunchOptions(cli, options);
    // Must follow addLaunchOptions, which defines this option: get_option throws for a name it
    // does not know.
    cli.get_option("--device-root")
        ->description("Folder that stands for the phone's file system: the theme is written to "
                      "DIR/var/mobile/Library/biteThemes/Tintwright and the saved copy kept in "
                      "DIR/var/mobile/Documents (default: $TINTWRIGHT_DEVICE_ROOT, else "
                      "$XDG_DATA_HOME/tintwright/device)");

    std::string themeName { ThemeLocations::defaultThemeName };
    // ThemeName::problem gives an empty text for a usable name, which a CLI::Validator takes as
    // passing; any other text becomes the error shown.
    auto* themeNameOption = cli.add_option("--theme-name", themeName,
           "The theme to work on, one of those `tintwright themes` lists (default: Tintwright, whose theme folder is "
           "biteThemes/Tintwright; another NAME lies at biteThemes/NAME)")
        ->type_name("NAME")
        ->check(CLI::Validator([](std::string& text) { return ThemeName::problem(text); }, ""));

    auto commands = allCommands();
    std::vector<CLI::App*> subcommands;
    for (auto& command : commands)
        subcommands.push_back(command->addTo(cli));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version requests arrive here as exceptions too, with status 0; exit prints
        // their text or the error. CLI11's various error codes are all turned into 2, misuse.
        int status = cli.exit(error);
        return status == 0 ? 0 : 2;
    }

    std::filesystem::path lookedIn;
    options.resources = ResourceFolder::locate(options.resources, &lookedIn);
    if (!options.resources) {
        core::log("{}", ResourceFolder::notFoundMessage(lookedIn));
        return 1;
    }
    ui::applyLaunchOptions(options);
    // Without the option nothing is looked up, so a missing theme cannot stop the start here and
    // the selection stays as it was.
    if (themeNameOption->count() > 0) {
        auto found = ThemeLibrary::find(themeName);
        if (!found) {
            core::log("No theme named \"{}\" (tintwright themes lists them; tintwright new NAME makes one)", themeName);
            return 1;
        }
        ThemeLocations::select(*found);
    }
    // Both vectors were filled in the same order, so an index names a command and its parser
    // alike: for `tintwright delete NAME`, subcommands[14] is parsed and commands[14], the
    // DeleteCommand, runs.
    for (size_t index = 0; index < commands.size(); ++index) {
        if (subcommands[index]->parsed())
            return commands[index]->run();
    }
    auto catalogue = ThemeModel::readDefaultCatalogue();
    if (!catalogue.ok()) {
        core::log("Cannot start: {}", catalogue.failure().message());
        return 1;
    }
    core::notice("Theme folder: {}", ThemeLocations::current().themeFolder.string());
    // While the editor has it open, no other process renames or deletes the theme.
    auto inUse = ThemeInUse::mark(ThemeLocations::current());
    // The references hold because both locals live until applicationMain returns. The lambda moves
    // their contents into the delegate, so it is good for one call only.
    return ui::applicationMain(options, [&catalogue, &inUse] {
        return std::make_shared<AppDelegate>(std::move(*catalogue), std::move(inUse));
    });
}

}
