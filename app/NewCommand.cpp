#include "app/NewCommand.h"

#include "library/Presets.h"
#include "library/ThemeLibrary.h"
#include "library/ThemeName.h"
#include "model/SavedCopy.h"
#include "model/ThemeModel.h"
#include "model/ThemePropertyList.h"
#include "platform/core/Log.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace tintwright {

CLI::App* NewCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("new",
        "Make a new theme with the catalogue's defaults, or from a built-in preset, and save it once");
    command->fallthrough();
    command->add_option("name", m_name, "The new theme's name (1 to 64 characters, no \"/\", not starting with \".\")")
        ->type_name("NAME")
        ->required()
        ->check(CLI::Validator([](std::string& text) { return ThemeName::problem(text); }, ""));
    command->add_option("--from-preset", m_preset, "A built-in preset to start from (resources/presets; a wrong name lists them)")
        ->type_name("PRESET");
    return command;
}

int NewCommand::run()
{
    auto records = ThemeModel::readDefaultCatalogue();
    if (!records.ok()) {
        core::log("No theme made: {}", records.failure().message());
        return 1;
    }
    if (m_preset) {
        auto preset = Presets::read(*m_preset);
        if (!preset.ok()) {
            core::log("No theme made: {}", preset.failure().message());
            return 1;
        }
        SavedCopy::restore(*records, *preset);
    }
    auto predefinedDict = ThemePropertyList::fixedEntries();
    predefinedDict["name"] = m_name;
    if (auto made = ThemeLibrary::create(m_name, ThemePropertyList::build(predefinedDict, *records)); !made.ok()) {
        core::log("No theme made: {}", made.failure().message());
        return 1;
    }
    auto locations = ThemeLocations::forTheme(m_name);
    auto outcome = ThemeFolderWriter::write(PreparedTheme::prepare(predefinedDict, *records, locations));
    if (!outcome.succeeded()) {
        core::log("Made the theme \"{}\", but its theme folder could not be written: {}", m_name, outcome.alertMessage());
        return 1;
    }
    fmt::print("Made the theme \"{}\"{}: {}\n", m_name, m_preset ? fmt::format(" from the preset \"{}\"", *m_preset) : "",
        locations.themeFolder.string());
    return 0;
}

}
