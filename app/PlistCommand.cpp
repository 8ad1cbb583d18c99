/*
 * Builds a theme model from the default catalogue, turns it into a property list and sends that as
 * XML to standard output. The command class only hands over to the free function. There a failed
 * catalogue, conversion or write is logged and ends with 1, while an unreadable saved copy is
 * logged and the printing goes on.
 */
#include "app/PlistCommand.h"

#include "model/ThemeModel.h"
#include "model/ThemePropertyList.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace tintwright {

CLI::App* PlistCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("plist",
        "Print the theme property list (XML) that a save would write now, from the catalogue and the saved copy");
    command->fallthrough();
    return command;
}

int PlistCommand::run()
{
    return printThemePropertyList();
}

int printThemePropertyList()
{
    auto catalogue = ThemeModel::readDefaultCatalogue();
    if (!catalogue.ok()) {
        core::log("Cannot print the theme property list: {}", catalogue.failure().message());
        return 1;
    }
    ThemeModel model = ThemeModel::build(std::move(*catalogue));
    if (const auto& unreadable = model.unreadableSavedCopy) {
        core::log("SAVED COPY UNREADABLE {} ({}): settings taken from {}", unreadable->path.string(), unreadable->problem,
            unreadable->settingsSource());
    }
    auto xml = core::PropertyList::toXml(ThemePropertyList::build(model.predefinedDict, model.tableSource));
    if (!xml.ok()) {
        core::log("Could not write the theme property list as XML");
        return 1;
    }
    // The flush pushes buffered bytes out here, so that a full disk or a closed pipe shows in the
    // exit status.
    if (std::fwrite(xml->data(), 1, xml->size(), stdout) != xml->size() || std::fflush(stdout) != 0) {
        core::log("Could not write the theme property list to standard output");
        return 1;
    }
    return 0;
}

}
