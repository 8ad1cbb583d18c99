#include "app/ThemesCommand.h"

#include "library/ThemeLibrary.h"
#include "model/ThemeModel.h"
#include "model/ThemePropertyList.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "preview/PreviewTheme.h"
#include "preview/TextPairs.h"
#include "preview/ThemeDistinctions.h"

#include <CLI/CLI.hpp>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace tintwright {

namespace {

// Records of their own, so that restoring one theme's choices leaves the next theme's start untouched.
ThemeElementList copyOf(const ThemeElementList& catalogue)
{
    ThemeElementList records;
    for (const auto& record : catalogue)
        records.push_back(std::make_shared<ThemeElement>(*record));
    return records;
}

// "2027-01-02T16:40:12Z", in UTC.
std::string utcText(std::filesystem::file_time_type time)
{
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
        auto model = ThemeModel::build(copyOf(*catalogue), theme.locations);
        auto preview = PreviewTheme::fromPropertyList(ThemePropertyList::build(model.predefinedDict, model.tableSource));
        auto pairs = TextPairs::of(preview);
        auto distinctions = ThemeDistinctions::of(preview);
        // As check counts: every text's contrast, and every pair of colours that must stay apart.
        auto failing = std::count_if(pairs.begin(), pairs.end(), [](const auto& pair) { return !pair.passes(); })
            + std::count_if(distinctions.begin(), distinctions.end(), [](const auto& pair) { return !pair.passes(); });
        auto checked = pairs.size() + distinctions.size();
        auto saved = theme.lastSaved ? utcText(*theme.lastSaved) : std::string();
        json.push_back({ { "name", theme.name }, { "themeFolder", theme.locations.themeFolder.string() },
            { "lastSaved", saved.empty() ? core::Value() : core::Value(saved) }, { "passesCheck", failing == 0 },
            { "failingPairs", failing } });
        text += fmt::format("{}\t{}\t{}\t{}\n", theme.name, theme.locations.themeFolder.string(),
            saved.empty() ? "not saved yet" : "saved " + saved,
            failing == 0 ? std::string("passes check") : fmt::format("fails check ({} of {} pairs)", failing, checked));
    }
    if (m_json)
        text = json.dump(2) + "\n";
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        core::log("Could not write the list to standard output");
        return 1;
    }
    return 0;
}

}
