#include "app/ImportCommand.h"

#include "app/ImportedBackground.h"
#include "deliver/ShareCode.h"
#include "deliver/ThemeImport.h"
#include "deliver/ThemeSource.h"
#include "library/ThemeLibrary.h"
#include "library/ThemeName.h"
#include "model/ThemeModel.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "writer/KeptBackgroundFiles.h"
#include "writer/ThemeFolderWriter.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace tintwright {

CLI::App* ImportCommand::addTo(CLI::App& commandLine)
{
    auto* command = commandLine.add_subcommand("import",
        "Add a theme someone shared to your themes, under its own name: a theme folder, an Info.plist, a .deb or a "
        ".zip, or a share code; with --replace, make it the saved copy of one of yours (the replaced copy is kept as Info.plist.previous)");
    command->fallthrough();
    command->add_option("source", m_source, "The theme folder, Info.plist, .deb or .zip, or a share code (tintwright share)")
        ->type_name("PATH|CODE")
        ->required();
    command->add_option("--replace", m_replace, "The theme whose saved copy the import replaces, on purpose")
        ->type_name("NAME");
    return command;
}

int ImportCommand::run()
{
    // A path is what lies there; only text that names nothing and reads as a code is taken for one.
    if (!core::Files::entryExists(m_source) && ShareCode::looksLikeCode(m_source))
        return importShareCode(m_source, stdout, m_replace);
    return importTheme(m_source, stdout, m_replace);
}

namespace {

// The name a shared theme comes with: its property list's "name", else its folder's, where that can be a
// theme's name.
std::string nameOf(const ImportedTheme& theme)
{
    auto named = theme.propertyList.is_object() ? theme.propertyList.value("name", "") : "";
    if (ThemeName::problem(named).empty())
        return named;
    if (ThemeName::problem(theme.folderName).empty())
        return theme.folderName;
    return "Imported theme";
}

// The theme the import goes into: the one named by --replace, else a new one under the shared theme's own
// name, or the first free "NAME 2", "NAME 3", ... (made with the property list, so it is whole from the
// start).
core::Result<ThemeLocations> destination(const ImportedTheme& theme, const std::optional<std::string>& replace)
{
    if (replace) {
        auto found = ThemeLibrary::find(*replace);
        if (!found)
            return core::Failure(fmt::format("No theme named \"{}\" to replace (tintwright themes lists them)", *replace));
        return ThemeLocations::forTheme(*found);
    }
    auto wanted = nameOf(theme);
    // Another process may take the free name first: then the next one.
    for (int attempt = 0;; ++attempt) {
        auto name = ThemeLibrary::freeName(wanted);
        auto made = ThemeLibrary::create(name, theme.propertyList);
        if (made.ok())
            return ThemeLocations::forTheme(name);
        if (attempt == 2)
            return std::move(made).failure();
    }
}

// What the user is told of an import refused.
int refused(const core::Failure& failure)
{
    core::log("Nothing imported: {}", failure.message());
    return 1;
}

// The road every import takes once the theme is read: checked, written, reported. `source` names where
// it came from in the report.
int addImported(ImportedTheme& theme, std::string_view source, std::FILE* out, const ThemeElementList& catalogue,
    const std::optional<std::string>& replace)
{
    auto report = ThemeImport::check(theme.propertyList, catalogue);
    auto where = destination(theme, replace);
    if (!where.ok())
        return refused(where.failure());
    auto locations = *where;
    bool made = !replace;
    // Its "name" is the theme's it becomes; a new theme that could not be filled goes again.
    theme.propertyList["name"] = locations.themeName;
    auto giveUp = [&] {
        // A theme left half made is listed whole (its saved copy is there), only not as imported.
        if (made)
            (void)ThemeLibrary::discard(locations.themeName);
        return 1;
    };
    // The photo's files go first and are taken back when the rest fails, so nothing is half imported.
    auto background = ImportedBackground::of(theme);
    bool photoWasKept = core::Files::entryExists(locations.savedCopyFolder / BackgroundPhoto::placementFileName);
    KeptBackgroundFiles keptBackground(locations.savedCopyFolder, background);
    auto backgroundWritten = [&]() -> core::Result<void> {
        TRY(core::Files::createFolders(locations.savedCopyFolder, ThemeFolderWriter::folderMode));
        TRY(keptBackground.stage(ThemeFolderWriter::fileMode));
        return keptBackground.commit();
    }();
    if (!backgroundWritten.ok()) {
        keptBackground.undo();
        core::log("Nothing imported: Could not write {}: {}", locations.savedCopyFolder.string(),
            backgroundWritten.failure().message());
        return giveUp();
    }
    if (auto applied = ThemeImport::apply(theme, locations); !applied.ok()) {
        keptBackground.undo();
        core::log("Nothing imported: {}", applied.failure().message());
        return giveUp();
    }
    keptBackground.finish();
    // A new theme had no copy before this one: the one apply kept aside is the same.
    if (made)
        (void)core::Files::removeRecursively(locations.savedCopyFolder / ThemeImport::previousCopyName);
    fmt::print(out, "Imported {} as the theme \"{}\"{}: {}\n", source, locations.themeName,
        made ? "" : " (replaced; its copy before is Info.plist.previous)", locations.savedCopy().string());
    fmt::print(out, "{}", ImportedBackground::reportLine(background, photoWasKept));
    for (const auto& list : report.fromBalloonLists)
        fmt::print(out, "Balloon colours taken from {}, which the phone reads\n", list);
    fmt::print(out, "Restored ({}):\n", report.restored.size());
    for (const auto& key : report.restored)
        fmt::print(out, "  {}\n", key);
    if (!report.refused.empty()) {
        fmt::print(out, "Refused, as neither the editor nor the phone can use them, and left out ({}):\n", report.refused.size());
        for (const auto& refusal : report.refused)
            fmt::print(out, "  {}\n", refusal);
    }
    fmt::print(out, "Not in the catalogue, so a save will not write them ({}):\n", report.unknown.size());
    for (const auto& key : report.unknown)
        fmt::print(out, "  {}\n", key);
    std::fflush(out);
    return 0;
}

}

// Without the catalogue there is no editor to restore into: the import is refused before anything changes.
int importTheme(const std::filesystem::path& path, std::FILE* out, const std::optional<std::string>& replace)
{
    auto catalogue = ThemeModel::readDefaultCatalogue();
    return catalogue.ok() ? importTheme(path, out, *catalogue, replace) : refused(catalogue.failure());
}

int importTheme(const std::filesystem::path& path, std::FILE* out, const ThemeElementList& catalogue,
    const std::optional<std::string>& replace)
{
    auto theme = ThemeSource::read(path);
    if (!theme.ok())
        return refused(theme.failure());
    return addImported(*theme, path.string(), out, catalogue, replace);
}

int importShareCode(std::string_view code, std::FILE* out, const std::optional<std::string>& replace)
{
    auto catalogue = ThemeModel::readDefaultCatalogue();
    return catalogue.ok() ? importShareCode(code, out, *catalogue, replace) : refused(catalogue.failure());
}

int importShareCode(std::string_view code, std::FILE* out, const ThemeElementList& catalogue,
    const std::optional<std::string>& replace)
{
    auto decoded = ShareCode::decode(code);
    if (!decoded.ok())
        return refused(decoded.failure());
    ImportedTheme theme;
    theme.propertyList = std::move(*decoded);
    return addImported(theme, "the share code", out, catalogue, replace);
}

}
