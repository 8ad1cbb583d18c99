/*
 * Takes the source and the new name from the command line and leaves the copying to the library,
 * reporting its failure with status 1.
 */
#include "app/DuplicateCommand.h"

#include "library/ThemeLibrary.h"
#include "library/ThemeName.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace tintwright {

CLI::App* DuplicateCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("duplicate",
        "Copy a theme under a new name: its saved copy and its theme folder with everything in it");
    command->fallthrough();
    command->add_option("name", m_from, "The theme to copy")->type_name("NAME")->required();
    // Only the new name is checked while parsing, so an unusable one ends with status 2 before run
    // is reached; a problem with the source shows up in ThemeLibrary::duplicate.
    command->add_option("new", m_to, "The copy's name")
        ->type_name("NEW")
        ->required()
        ->check(CLI::Validator([](std::string& text) { return ThemeName::problem(text); }, ""));
    return command;
}

int DuplicateCommand::run()
{
    if (auto duplicated = ThemeLibrary::duplicate(m_from, m_to); !duplicated.ok()) {
        core::log("Not duplicated: {}", duplicated.failure().message());
        return 1;
    }
    fmt::print("Copied \"{}\" to \"{}\"\n", m_from, m_to);
    return 0;
}

}
