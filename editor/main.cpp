/*
 * Parses the command line, applies the shared launch options, then either prints the property list
 * or runs the editor.
 */
#include "editor/AppDelegate.h"
#include "editor/PlistCommand.h"
#include "platform/hosts/ApplicationMain.h"
#include "platform/hosts/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <memory>

int main(int argc, char** argv)
{
    CLI::App cli { "Tintwright: builds biteSMS themes.\n"
                   "Without a command, opens the theme editor in a window (or headless with --headless)." };
    cli.set_version_flag("--version", "Tintwright 2.1");
    ui::LaunchOptions options;
    ui::addLaunchOptions(cli, options);

    auto* plist = cli.add_subcommand("plist",
        "Print the theme property list (XML) that a save would write now, from the catalogue and the saved copy");
    // Hands options the command does not know to the main parser, so the shared ones may also
    // follow its name.
    plist->fallthrough();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help and --version too; those give 0, and every other status becomes
        // 2.
        int status = cli.exit(error);
        return status == 0 ? 0 : 2;
    }

    ui::applyLaunchOptions(options);
    if (plist->parsed())
        return tintwright::printThemePropertyList();
    return ui::applicationMain(options, [] { return std::make_shared<tintwright::AppDelegate>(); });
}
