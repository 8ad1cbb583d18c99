/*
 * Reads the catalogue, builds the editor's model and turns it into the property list from which
 * the fixes are worked out. The changes then go two ways: into the model's records, which the save
 * takes, and onto that property list, which is checked again for what still fails. Unless the run
 * is dry or found nothing to change, the model is saved, and the exit status joins the save's
 * result with that of the second check.
 */
#include "app/FixCommand.h"

#include "app/CommandSave.h"
#include "model/HexColor.h"
#include "model/ThemeModel.h"
#include "model/ThemePropertyList.h"
#include "platform/core/Log.h"
#include "preview/PreviewTheme.h"
#include "preview/TextPairs.h"
#include "preview/ThemeDistinctions.h"
#include "preview/ThemeFixes.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>

namespace tintwright {

namespace {

// What still fails once the changes are made, one line each.
std::vector<std::string> stillFailing(const core::Value& propertyList)
{
    std::vector<std::string> failing;
    auto theme = PreviewTheme::fromPropertyList(propertyList);
    for (const auto& pair : TextPairs::of(theme)) {
        if (!pair.passes())
            failing.push_back(fmt::format("{}: {}", pair.part, pair.textKey));
    }
    for (const auto& distinction : ThemeDistinctions::of(theme)) {
        if (!distinction.passes())
            failing.push_back(fmt::format("{} / {}", distinction.firstPart, distinction.secondPart));
    }
    return failing;
}

}

CLI::App* FixCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("fix",
        "Apply the first fix of every failing text and distinction that check reports, and save the theme as "
        "Save Theme does (the replaced saved copy is kept as Info.plist.previous)");
    command->add_flag("--dry-run", m_dryRun, "Print what would change, and change nothing");
    command->fallthrough();
    return command;
}

int FixCommand::run()
{
    auto catalogue = ThemeModel::readDefaultCatalogue();
    if (!catalogue.ok()) {
        core::log("Nothing fixed: {}", catalogue.failure().message());
        return 2;
    }
    ThemeModel model = ThemeModel::build(std::move(*catalogue));
    // Built before the loop below touches the records, so it holds the old colours and the changes
    // are laid over it for the second check.
    auto propertyList = ThemePropertyList::build(model.predefinedDict, model.tableSource);
    auto changes = ThemeFixes::fixAll(propertyList);
    for (const auto& change : changes) {
        auto record = std::find_if(model.tableSource.begin(), model.tableSource.end(),
            [&](const auto& element) { return element->key == change.key; });
        // Has to be read before the record is overwritten; a missing record or an unset colour
        // prints as nothing before the arrow.
        std::string before = record != model.tableSource.end() ? (*record)->color.value_or("") : std::string();
        fmt::print("{}: {} -> {}\n", change.key, before, HexColor::hexStringForColor(change.color));
        if (record != model.tableSource.end())
            (*record)->color = HexColor::hexStringForColor(change.color);
    }
    if (changes.empty())
        fmt::print("Nothing to change\n");
    auto failing = stillFailing(ThemeFixes::applied(propertyList, changes));
    for (const auto& line : failing)
        fmt::print("Still failing: {}\n", line);
    std::fflush(stdout);
    // The records have changed in memory only, so returning here leaves the files as they were.
    if (m_dryRun || changes.empty())
        return failing.empty() ? 0 : 1;
    int saved = saveAsSaveThemeDoes(model, stdout);
    // A failed save's status wins; a save that gives 0 while one line still fails ends as 1.
    return saved != 0 ? saved : (failing.empty() ? 0 : 1);
}

}
