/*
 * Builds a whole theme from one seed colour, typed in or taken from a photo, and writes it into
 * the editor's records before saving. The photo road reads the file, draws its swatches and lets
 * the first one replace the typed seed; it also yields the dim for the background. Both roads end
 * in one list of key changes, which a single loop matches against the records. Nothing is written
 * until the final save, so a failure on the way or a dry run leaves the files alone.
 */
#include "app/GenerateCommand.h"

#include "app/CommandSave.h"
#include "model/HexColor.h"
#include "model/ThemeModel.h"
#include "photo/BackgroundPhoto.h"
#include "photo/PhotoPalette.h"
#include "photo/PhotoReader.h"
#include "photo/PlacedPhoto.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "preview/GeneratedTheme.h"
#include "preview/PhotoTheme.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>

namespace tintwright {

CLI::App* GenerateCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("generate",
        "Make a whole theme from one colour, kept exactly as the sent SMS balloon's, that passes every check for "
        "every kind of colour vision, and save it as Save Theme does (options are left as they are)");
    auto* from = command->add_option("--from", m_from, "The seed colour: #RRGGBB or #RRGGBBAA (also #RGB, the # optional)");
    auto* fromPhoto = command->add_option("--from-photo", m_fromPhoto,
        "A photo (JPEG, PNG, WebP or HEIC): it goes behind the conversation, and its most telling colour seeds the theme")
                          ->type_name("PHOTO");
    // Only bars giving both; that at least one is given is tested at the start of run.
    from->excludes(fromPhoto);
    // A validator accepts by returning an empty string, and any other text is shown as the error.
    from->check(CLI::Validator(
            [](std::string& text) {
                return HexColor::isColorCode(text) ? std::string()
                                                   : fmt::format("{} is not a colour: give #RRGGBB or #RRGGBBAA", text);
            },
            "COLOUR"));
    // The scheme's default is already \"light\", so the text alone can't tell a typed \"light\"
    // from none; the callback records that the option was given, which decides whether the photo
    // may choose the scheme.
    command->add_option("--scheme", m_scheme, "light (default) or dark; with --from-photo, the one that reads best unless given")
        ->each([this](const std::string&) { m_schemeGiven = true; })->check(CLI::IsMember({ "light", "dark" }));
    command->add_option("--harmony", m_harmony,
        "The iMessage balloon's hue from the seed's: complementary (default), analogous, triadic or monochrome")
        ->check(CLI::IsMember({ "complementary", "analogous", "triadic", "monochrome" }));
    command->add_flag("--dry-run", m_dryRun, "Print what would change, and change nothing");
    command->fallthrough();
    return command;
}

int GenerateCommand::run()
{
    if (m_from.empty() && m_fromPhoto.empty()) {
        core::log("generate: --from COLOUR or --from-photo PHOTO is required");
        return 2;
    }
    auto catalogue = ThemeModel::readDefaultCatalogue();
    if (!catalogue.ok()) {
        core::log("Nothing generated: {}", catalogue.failure().message());
        return 1;
    }
    ThemeModel model = ThemeModel::build(std::move(*catalogue));
    // With a photo the text is empty and this value is only a placeholder, replaced by the first
    // swatch below.
    ui::Color seed = HexColor::colorFromHexString(m_from);
    std::optional<BackgroundPhoto> background;
    std::shared_ptr<const Photo> photo;
    if (!m_fromPhoto.empty()) {
        auto original = core::Files::readFile(m_fromPhoto, BackgroundPhoto::maximumOriginalBytes);
        if (!original.ok()) {
            core::log("Nothing generated: cannot read {}: {}", m_fromPhoto, original.failure().message());
            return 1;
        }
        // The original bytes are stored first and decoded from there, because the save needs them
        // as well as the decoded picture.
        background.emplace();
        background->original = std::move(*original);
        auto reading = PhotoReader::read(background->original, { PlacedPhoto::themeWidth, PlacedPhoto::themeHeight });
        if (!reading.ok()) {
            core::log("Nothing generated: {} cannot be used: {}", m_fromPhoto, reading.failure().message());
            return 1;
        }
        photo = *reading;
        background->format = photo->format();
        auto swatches = PhotoPalette::of(*photo);
        // Guards the front() below, which must not be called on an empty list.
        if (swatches.empty()) {
            core::log("Nothing generated: no colours could be taken from {}", m_fromPhoto);
            return 1;
        }
        fmt::print("Colours of the photo:");
        // Coverage is a fraction: 0.25 prints as 25 %.
        for (const auto& swatch : swatches)
            fmt::print(" {} ({:.0f} %)", HexColor::hexStringForColor(swatch.color), swatch.coverage * 100);
        fmt::print("\n");
        seed = swatches.front().color;
    }
    // Both lookups are dereferenced without a test: the option checks let through only the listed
    // names, and the defaults are among them.
    auto harmony = *ThemeGenerator::harmonyNamed(m_harmony);
    auto scheme = *ThemeGenerator::schemeNamed(m_scheme);
    std::optional<double> dim;
    std::vector<KeyChange> changes;
    if (photo) {
        auto placed = PlacedPhoto::render(*photo, {}, PlacedPhoto::themeWidth, PlacedPhoto::themeHeight);
        // An empty scheme leaves the choice to the photo's generator; a given one is passed on
        // even when it equals the default.
        auto theme = PhotoTheme::generate(model.predefinedDict, model.tableSource, seed, harmony,
            m_schemeGiven ? std::optional(scheme) : std::nullopt, std::move(placed));
        dim = theme.dim;
        changes = std::move(theme.changes);
    } else {
        changes = GeneratedTheme::changes(seed, scheme, harmony);
    }
    std::vector<std::string> kept;
    // Walks the records rather than the changes, so a colour key without a change is found and
    // listed as kept. Option records are skipped before that and don't appear in the list.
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
    if (background) {
        // The optional itself is kept apart from the number: no dim is stored as 0, like a photo
        // that needs no veil, and only the empty optional adds the hint to the line printed next.
        background->placement.dim = dim.value_or(0);
        fmt::print("Behind the conversation: {}, dim {:g}{}\n", m_fromPhoto, background->placement.dim,
            dim ? "" : " (no veil makes the timestamps read over this photo: try --blur or another part of it)");
    }
    std::fflush(stdout);
    if (m_dryRun)
        return 0;
    // A run from a typed colour passes keep, so a photo chosen earlier stays behind the
    // conversation.
    return saveAsSaveThemeDoes(model, stdout, background ? BackgroundChange::choose(std::move(*background)) : BackgroundChange::keep());
}

}
