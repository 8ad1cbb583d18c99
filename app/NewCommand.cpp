/*
 * Checks the name while the command line is parsed, reads the catalogue, then leaves the making
 * and saving to NewTheme and reports how it went.
 */
#include "app/NewCommand.h"

#include "app/NewTheme.h"
#include "library/ThemeName.h"
#include "model/ThemeLocations.h"
#include "model/ThemeModel.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace tintwright {

CLI::App* NewCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("new",
        "Make a new theme with the catalogue's defaults, or from a built-in preset, and save it once");
    command->fallthrough();
    // The validator passes on ThemeName's answer: an empty text accepts the name, any other
    // becomes the error shown, so run isn't reached with a refused name.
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
    // Filled in by make, since its failure alone doesn't tell whether a theme now exists. When one
    // does, the \"No theme made\" prefix would be untrue and is left off, but the exit status is 1
    // in both cases.
    bool made = false;
    if (auto result = NewTheme::make(m_name, NewThemeSource { m_preset, std::nullopt }, std::move(*records), made); !result.ok()) {
        // A theme made whose theme folder could not be written says so itself.
        if (made)
            core::log("{}", result.failure().message());
        else
            core::log("No theme made: {}", result.failure().message());
        return 1;
    }
    fmt::print("Made the theme \"{}\"{}: {}\n", m_name, m_preset ? fmt::format(" from the preset \"{}\"", *m_preset) : "",
        ThemeLocations::forTheme(m_name).themeFolder.string());
    return 0;
}

}
