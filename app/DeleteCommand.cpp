/*
 * Binds the theme's name while parsing, then has the library move the theme to the trash and
 * prints where each folder went.
 */
#include "app/DeleteCommand.h"

#include "library/ThemeLibrary.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace tintwright {

CLI::App* DeleteCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("delete",
        "Move a theme (its theme folder and saved copy) to the desktop's trash, from where it can be restored");
    // Lets options the subcommand does not know reach the main parser, so --device-root may also
    // follow `delete NAME`.
    command->fallthrough();
    command->add_option("name", m_name, "The theme to delete")->type_name("NAME")->required();
    return command;
}

int DeleteCommand::run()
{
    auto removed = ThemeLibrary::remove(m_name);
    if (!removed.ok()) {
        core::log("Not deleted: {}", removed.failure().message());
        return 1;
    }
    const TrashedTheme& trashed = *removed;
    fmt::print("Moved \"{}\" to the trash\n", trashed.name);
    // Either folder may be absent and is then passed over; an unknown place in the trash prints as
    // "the trash".
    for (const auto& entry : { trashed.themeFolder, trashed.savedCopyFolder }) {
        if (entry)
            fmt::print("  {} -> {}\n", entry->original().string(), entry->inTrash().empty() ? "the trash" : entry->inTrash().string());
    }
    return 0;
}

}
