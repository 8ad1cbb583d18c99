/*
 * Builds the model of the current theme from the catalogue and its saved copy, encodes the
 * resulting property list as a share code and prints it as one line. Notes about an unreadable
 * saved copy or a photo go to the log and do not change the exit status; a failed catalogue or
 * write gives 1.
 */
#include "app/ShareCommand.h"

#include "deliver/ShareCode.h"
#include "model/ThemeModel.h"
#include "model/ThemePropertyList.h"
#include "photo/BackgroundPhoto.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace tintwright {

CLI::App* ShareCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("share",
        "Print the theme's colours and options as one line of text to share (tintwright import CODE, or Ctrl+V "
        "in the window, adds it as a theme); a photo does not travel in it");
    command->fallthrough();
    return command;
}

int ShareCommand::run()
{
    auto catalogue = ThemeModel::readDefaultCatalogue();
    if (!catalogue.ok()) {
        core::log("Cannot make a share code: {}", catalogue.failure().message());
        return 1;
    }
    auto locations = ThemeLocations::current();
    ThemeModel model = ThemeModel::build(std::move(*catalogue), locations);
    if (const auto& unreadable = model.unreadableSavedCopy) {
        core::log("SAVED COPY UNREADABLE {} ({}): settings taken from {}", unreadable->path.string(), unreadable->problem,
            unreadable->settingsSource());
    }
    // Looks in the same locations the model was built from, so that the note and the code speak of
    // the same theme. Only the presence of the placement file is tested.
    if (core::Files::entryExists(locations.savedCopyFolder / BackgroundPhoto::placementFileName))
        core::log("The photo behind the conversation of \"{}\" does not travel in a share code: only the colours and options do",
            locations.themeName);
    auto code = ShareCode::encode(ThemePropertyList::build(model.predefinedDict, model.tableSource));
    // Added to the code itself, so that one write and one size comparison cover the whole line.
    code += '\n';
    if (std::fwrite(code.data(), 1, code.size(), stdout) != code.size() || std::fflush(stdout) != 0) {
        core::log("Could not write the share code to standard output");
        return 1;
    }
    return 0;
}

}
