#include "app/GenerateCommand.h"

#include "app/CommandSave.h"
#include "model/HexColor.h"
#include "model/ThemeModel.h"
#include "platform/core/Log.h"
#include "preview/GeneratedTheme.h"
#include "preview/ThemeBindings.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>

namespace tintwright {

CLI::App* GenerateCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("generate",
        "Make a whole theme from one colour, kept exactly as the sent SMS balloon's, that passes every check for "
        "every kind of colour vision, and save it as Save Theme does (options are left as they are)");
    command->add_option("--from", m_from, "The seed colour: #RRGGBB or #RRGGBBAA (also #RGB, the # optional)")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) {
                return HexColor::isColorCode(text) ? std::string()
                                                   : fmt::format("{} is not a colour: give #RRGGBB or #RRGGBBAA", text);
            },
            "COLOUR"));
    command->add_option("--scheme", m_scheme, "light (default) or dark")->check(CLI::IsMember({ "light", "dark" }));
    command->add_option("--harmony", m_harmony,
        "The iMessage balloon's hue from the seed's: complementary (default), analogous, triadic or monochrome")
        ->check(CLI::IsMember({ "complementary", "analogous", "triadic", "monochrome" }));
    command->add_flag("--dry-run", m_dryRun, "Print what would change, and change nothing");
    command->fallthrough();
    return command;
}

int GenerateCommand::run()
{
    std::string problem;
    auto catalogue = ThemeModel::readDefaultCatalogue(problem);
    if (!catalogue) {
        core::log("Nothing generated: {}", problem);
        return 1;
    }
    ThemeModel model = ThemeModel::build(std::move(*catalogue));
    auto changes = GeneratedTheme::changes(HexColor::colorFromHexString(m_from), *ThemeGenerator::schemeNamed(m_scheme),
        *ThemeGenerator::harmonyNamed(m_harmony));
    std::vector<std::string> kept;
    for (auto& record : model.tableSource) {
        if (record->isOptionElement())
            continue;
        auto change = std::find_if(changes.begin(), changes.end(), [&](const KeyChange& c) { return c.key == record->key; });
        if (change == changes.end()) {
            kept.push_back(record->key);
            continue;
        }
        auto color = HexColor::hexStringForColor(change->color);
        fmt::print("{}: {} -> {}\n", record->key, record->color.value_or(""), color);
        record->color = color;
    }
    if (!kept.empty()) {
        fmt::print("Kept as they are, not in the preview's table ({}):\n", kept.size());
        for (const auto& key : kept)
            fmt::print("  {}\n", key);
    }
    std::fflush(stdout);
    if (m_dryRun)
        return 0;
    return saveAsSaveThemeDoes(model, stdout);
}

}
