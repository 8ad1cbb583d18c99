/*
 * Walks the library's themes once, checks what each would save now, and builds a JSON array and a
 * tab-separated text side by side; the flag then decides which is printed. Nothing is printed
 * until the walk is done. Themes that fail the check do not affect the exit status, which is 1
 * only when the catalogue cannot be read or the output cannot be written.
 */
#include "app/ThemesCommand.h"

#include "library/ThemeLibrary.h"
#include "model/ThemeModel.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "preview/CheckTally.h"
#include "preview/PreviewTheme.h"

#include <CLI/CLI.hpp>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>

namespace tintwright {

namespace {

// "2027-01-02T16:40:12Z", in UTC.
std::string utcText(std::filesystem::file_time_type time)
{
    // File times have their own clock, so the time is moved to the system clock first. Cutting it
    // to whole seconds keeps a fraction out of the text: 12.7 seconds prints as 12.
    auto system = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(time));
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", system);
}

}

CLI::App* ThemesCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("themes",
        "List the themes: name, theme folder, when last saved, and whether it passes check (what a save would "
        "write now)");
    command->fallthrough();
    command->add_flag("--json", m_json, "A JSON array, one object a theme, for scripts");
    return command;
}

int ThemesCommand::run()
{
    auto catalogue = ThemeModel::readDefaultCatalogue();
    if (!catalogue.ok()) {
        core::log("Cannot list the themes: {}", catalogue.failure().message());
        return 1;
    }
    core::Value json = core::Value::array();
    std::string text;
    for (const auto& theme : ThemeLibrary::list()) {
        // The catalogue is passed on without being moved from, as each theme in the loop needs it
        // again.
        auto tally = CheckTally::of(PreviewTheme::fromPropertyList(ThemeModel::propertyListOf(*catalogue, theme.locations)));
        auto failing = tally.failing;
        auto checked = tally.checked;
        auto saved = theme.lastSaved ? utcText(*theme.lastSaved) : std::string();
        // A theme never saved gets an empty value here, not an empty string, so scripts can tell
        // it from a time.
        json.push_back({ { "name", theme.name }, { "themeFolder", theme.locations.themeFolder.string() },
            { "lastSaved", saved.empty() ? core::Value() : core::Value(saved) }, { "passesCheck", failing == 0 },
            { "failingPairs", failing } });
        text += fmt::format("{}\t{}\t{}\t{}\n", theme.name, theme.locations.themeFolder.string(),
            saved.empty() ? "not saved yet" : "saved " + saved,
            failing == 0 ? std::string("passes check") : fmt::format("fails check ({} of {} pairs)", failing, checked));
    }
    // Replaces the text lines altogether. An empty library prints an empty array here, and nothing
    // at all without the flag.
    if (m_json)
        text = json.dump(2) + "\n";
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        core::log("Could not write the list to standard output");
        return 1;
    }
    return 0;
}

}
