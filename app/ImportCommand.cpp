#include "app/ImportCommand.h"

#include "app/ImportedBackground.h"
#include "deliver/ThemeImport.h"
#include "deliver/ThemeSource.h"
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
        "Make a theme someone shared the saved copy the editor opens with: a theme folder, an Info.plist, a .deb "
        "or a .zip (the replaced copy is kept as Info.plist.previous)");
    command->fallthrough();
    command->add_option("path", m_path, "The theme folder, Info.plist, .deb or .zip")->type_name("PATH")->required();
    return command;
}

int ImportCommand::run()
{
    return importTheme(m_path, stdout);
}

int importTheme(const std::filesystem::path& path, std::FILE* out)
{
    // Without the catalogue there is no editor to restore into: refuse before anything changes.
    std::string problem;
    auto catalogue = ThemeModel::readDefaultCatalogue(problem);
    if (!catalogue) {
        core::log("Nothing imported: {}", problem);
        return 1;
    }
    return importTheme(path, out, *catalogue);
}

int importTheme(const std::filesystem::path& path, std::FILE* out, const ThemeElementList& catalogue)
{
    ImportedTheme theme;
    if (auto result = ThemeSource::read(path, theme); !result) {
        core::log("Nothing imported: {}", result.message());
        return 1;
    }
    auto report = ThemeImport::check(theme.propertyList, catalogue);
    auto locations = ThemeLocations::current();
    // The photo's files go first and are taken back when the rest fails, so nothing is half imported.
    auto background = ImportedBackground::of(theme);
    bool photoWasKept = core::Files::entryExists(locations.savedCopyFolder / BackgroundPhoto::placementFileName);
    KeptBackgroundFiles keptBackground(locations.savedCopyFolder, background);
    core::FileError backgroundError;
    if (!(backgroundError = core::Files::createFolders(locations.savedCopyFolder, ThemeFolderWriter::folderMode))
        && !(backgroundError = keptBackground.stage(ThemeFolderWriter::fileMode)))
        backgroundError = keptBackground.commit();
    if (backgroundError) {
        keptBackground.undo();
        core::log("Nothing imported: Could not write {}: {}", locations.savedCopyFolder.string(), backgroundError.reason());
        return 1;
    }
    if (auto result = ThemeImport::apply(theme, locations); !result) {
        keptBackground.undo();
        core::log("Nothing imported: {}", result.message());
        return 1;
    }
    keptBackground.finish();
    fmt::print(out, "Imported {} as {}\n", path.string(), locations.savedCopy().string());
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
