/*
 * Takes the two names from the command line and leaves the renaming to the library, reporting its
 * failure with status 1. Only the new name is checked while parsing; an old name that does not fit
 * shows up when the rename runs.
 */
#include "app/RenameCommand.h"

#include "library/ThemeLibrary.h"
#include "library/ThemeName.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace tintwright {

CLI::App* RenameCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("rename", "Give a theme a new name, its theme folder and saved copy with it");
    command->fallthrough();
    command->add_option("old", m_from, "The theme's name")->type_name("OLD")->required();
    command->add_option("new", m_to, "Its new name")
        ->type_name("NEW")
        ->required()
        ->check(CLI::Validator([](std::string& text) { return ThemeName::problem(text); }, ""));
    return command;
}

int RenameCommand::run()
{
    if (auto renamed = ThemeLibrary::rename(m_from, m_to); !renamed.ok()) {
        core::log("Not renamed: {}", renamed.failure().message());
        return 1;
    }
    // Looked up from the new name after the rename, so the path printed is the folder's new place.
    fmt::print("Renamed \"{}\" to \"{}\": {}\n", m_from, m_to, ThemeLocations::forTheme(m_to).themeFolder.string());
    return 0;
}

}
