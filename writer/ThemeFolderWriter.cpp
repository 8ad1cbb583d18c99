#include "writer/ThemeFolderWriter.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "writer/FolderSwap.h"
#include "writer/KeptBackgroundFiles.h"
#include "writer/KeptEntries.h"
#include "writer/Leftovers.h"
#include "writer/PreparedTheme.h"
#include "writer/StagedFile.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

namespace tintwright {

namespace fs = std::filesystem;

namespace {

SaveOutcome failed(const fs::path& path, std::string_view reason)
{
    SaveOutcome outcome = SaveOutcome::notSaved(path, reason);
    core::log("{}", outcome.alertMessage());
    return outcome;
}

SaveOutcome failed(const fs::path& path, const core::FileError& error)
{
    return failed(path, error.reason());
}

SaveOutcome permissionFailed(const fs::path& path, mode_t mode, const core::FileError& error)
{
    core::log("Error settings permission Could not set permissions {:04o} on {}: {}", mode, path.string(),
        error.reason());
    return failed(path, error);
}

std::string_view bytes(const std::vector<uint8_t>& data)
{
    return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

// A save cut short can leave staging folders behind, and, where folders are swapped by moving the old one
// aside, the previous theme parked beside a missing theme folder. The previous theme goes back first;
// then every leftover goes.
// Whether the entry is one of this theme's staging folders, not another theme's whose name starts alike
// ("Night" and "Night.saving-x").
bool isStagingFolder(const fs::path& entry, std::string_view prefix)
{
    constexpr size_t randomCharacters = 6;
    auto name = entry.filename().string();
    size_t length = prefix.size() + randomCharacters;
    return name.size() == length || (name.size() == length + 4 && FolderSwap::isAsidePath(entry));
}

void clearLeftovers(const fs::path& themesFolder, const fs::path& themeFolder)
{
    auto prefix = ThemeFolderWriter::stagingPrefix(themeFolder.filename().string());
    for (const auto& leftover : Leftovers::find(themesFolder, prefix)) {
        if (!isStagingFolder(leftover, prefix))
            continue;
        if (FolderSwap::isAsidePath(leftover) && !core::Files::entryExists(themeFolder)
            && !core::Files::rename(leftover, themeFolder))
            core::log("Put the previous theme back from {}", leftover.string());
        else
            Leftovers::remove(leftover);
    }
}

// Removes the staging folder when the save leaves, whatever it then holds: the unfinished new theme, the
// new theme taken back, or the previous theme swapped out.
class StagingFolder {
public:
    explicit StagingFolder(fs::path path) : m_path(std::move(path)) { }
    ~StagingFolder() { Leftovers::remove(m_path); }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Where a path of the staging folder will lie once the folder is in place; paths elsewhere (those of the
// previous theme folder) stay as they are.
fs::path inThemeFolder(const fs::path& path, const fs::path& staging, const fs::path& themeFolder)
{
    fs::path relative = path.lexically_relative(staging);
    if (relative.empty() || *relative.begin() == "..")
        return path;
    return relative == "." ? themeFolder : themeFolder / relative;
}

// Writes the three files of the theme into the staging folder and carries the previous theme folder's other
// entries there; the failure, if any. Messages name each file where it will lie once the folder is in place.
std::optional<SaveOutcome> fillStagingFolder(const fs::path& staging, const PreparedTheme& theme)
{
    const fs::path& themeFolder = theme.locations.themeFolder;
    if (auto error = core::Files::setMode(staging, ThemeFolderWriter::folderMode))
        return permissionFailed(themeFolder, ThemeFolderWriter::folderMode, error);

    auto writeFile = [&](const fs::path& relative, std::string_view contents) -> std::optional<SaveOutcome> {
        if (auto error = core::Files::writeNewFile(staging / relative, contents))
            return failed(themeFolder / relative, error);
        if (auto error = core::Files::setMode(staging / relative, ThemeFolderWriter::fileMode))
            return permissionFailed(themeFolder / relative, ThemeFolderWriter::fileMode, error);
        return std::nullopt;
    };

    if (auto failure = writeFile(ThemeLocations::propertyListName, *theme.propertyListXml))
        return failure;
    if (auto failure = writeFile(ThemeLocations::listBackgroundName, bytes(theme.images.listBackground)))
        return failure;
    fs::path images = fs::path(ThemeLocations::imagesFolderName);
    if (auto error = core::Files::createFolders(staging / images, ThemeFolderWriter::folderMode))
        return failed(themeFolder / images, error);
    if (auto failure = writeFile(images / ThemeLocations::unreadIndicatorName, bytes(theme.images.unreadIndicator)))
        return failure;
    if (auto error = KeptEntries::carry(themeFolder, staging))
        return failed(inThemeFolder(error.path(), staging, themeFolder), error);
    // The folders' own entries must be on disk before the folder is put in place.
    if (auto error = core::Files::syncFolder(staging / images))
        return failed(themeFolder / images, error);
    if (auto error = core::Files::syncFolder(staging))
        return failed(themeFolder, error);
    return std::nullopt;
}

}

std::string ThemeFolderWriter::stagingPrefix(std::string_view themeName)
{
    return fmt::format(".{}.saving-", themeName);
}

SaveOutcome ThemeFolderWriter::write(const PreparedTheme& theme)
{
    const ThemeLocations& where = theme.locations;
    if (!theme.propertyListXml)
        return failed(where.themePropertyList(), "the property list could not be encoded");
    if (theme.images.listBackground.empty())
        return failed(where.themeFolder / ThemeLocations::listBackgroundName, "the image could not be encoded");
    if (theme.images.unreadIndicator.empty()) {
        return failed(where.themeFolder / ThemeLocations::imagesFolderName / ThemeLocations::unreadIndicatorName,
            "the image could not be encoded");
    }

    if (auto error = core::Files::createFolders(where.themesFolder, folderMode))
        return failed(where.themesFolder, error);
    clearLeftovers(where.themesFolder, where.themeFolder);

    fs::path stagingPath;
    if (auto error = core::Files::createUniqueFolder(where.themesFolder, stagingPrefix(where.themeFolder.filename().string()), stagingPath))
        return failed(where.themesFolder, error);
    StagingFolder staging(stagingPath);
    if (auto failure = fillStagingFolder(staging.path(), theme))
        return *failure;

    if (auto error = core::Files::createFolders(where.savedCopyFolder, folderMode))
        return failed(where.savedCopyFolder, error);
    StagedFile savedCopy(where.savedCopy());
    savedCopy.removeLeftovers();
    if (auto error = savedCopy.stage(*theme.propertyListXml, fileMode))
        return savedCopy.failedSettingMode() ? permissionFailed(where.savedCopy(), fileMode, error)
                                             : failed(where.savedCopy(), error);
    KeptBackgroundFiles background(where.savedCopyFolder, theme.background);
    if (auto error = background.stage(fileMode))
        return failed(where.savedCopyFolder, error);

    FolderSwap swap(staging.path(), where.themeFolder);
    if (auto error = swap.swap())
        return failed(where.themeFolder, error);
    // Until both renames are on disk the save can still be taken back, leaving the previous theme and saved
    // copy as they were.
    auto takeBack = [&](const fs::path& path, const core::FileError& error) {
        background.undo();
        if (auto undone = savedCopy.undo())
            core::log("Could not put the previous saved copy back at {}: {}", where.savedCopy().string(), undone.reason());
        if (auto undone = swap.undo())
            core::log("Could not put the previous theme back at {}: {}", where.themeFolder.string(), undone.reason());
        return failed(path, error);
    };
    if (auto error = savedCopy.commit())
        return takeBack(where.savedCopy(), error);
    if (auto error = background.commit())
        return takeBack(where.savedCopyFolder, error);
    if (auto error = core::Files::syncFolder(where.themesFolder))
        return takeBack(where.themesFolder, error);
    if (auto error = core::Files::syncFolder(where.savedCopyFolder))
        return takeBack(where.savedCopyFolder, error);

    if (!swap.displaced().empty() && swap.displaced() != staging.path())
        Leftovers::remove(swap.displaced());
    background.finish();
    return SaveOutcome::saved(where.themeFolder.filename().string());
}

}
