#include "writer/ThemeFolderWriter.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "writer/DurableFiles.h"
#include "writer/FolderSwap.h"
#include "writer/PreparedTheme.h"
#include "writer/StagedFile.h"

#include <optional>
#include <sys/stat.h>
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

SaveOutcome failed(const fs::path& path, const std::error_code& error)
{
    return failed(path, error.message());
}

SaveOutcome permissionFailed(const fs::path& path, mode_t mode, const std::error_code& error)
{
    core::log("Error settings permission Could not set permissions {:04o} on {}: {}", mode, path.string(),
        error.message());
    return failed(path, error);
}

std::string_view bytes(const std::vector<uint8_t>& data)
{
    return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

void removeLogged(const fs::path& path)
{
    if (auto removed = core::Files::removeRecursively(path); !removed)
        core::log("{}", removed.message());
}

bool entryExists(const fs::path& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

// A save cut short can leave staging folders behind, and, where folders are swapped by moving the old one
// aside, the previous theme parked beside a missing theme folder. The previous theme goes back first;
// then every leftover goes.
void clearLeftovers(const fs::path& themesFolder, const fs::path& themeFolder)
{
    std::vector<fs::path> leftovers;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(themesFolder, error)) {
        if (entry.path().filename().string().starts_with(ThemeFolderWriter::stagingPrefix))
            leftovers.push_back(entry.path());
    }
    for (const auto& leftover : leftovers) {
        if (FolderSwap::isAsidePath(leftover) && !entryExists(themeFolder)
            && ::rename(leftover.c_str(), themeFolder.c_str()) == 0)
            core::log("Put the previous theme back from {}", leftover.string());
        else
            removeLogged(leftover);
    }
}

// Removes the staging folder when the save leaves, whatever it then holds: the unfinished new theme, the
// new theme taken back, or the previous theme swapped out.
class StagingFolder {
public:
    explicit StagingFolder(fs::path path) : m_path(std::move(path)) { }
    ~StagingFolder() { removeLogged(m_path); }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Writes the three files of the theme into the staging folder; the failure, if any. Messages name each file
// where it will lie once the folder is in place.
std::optional<SaveOutcome> fillStagingFolder(const fs::path& staging, const PreparedTheme& theme)
{
    const fs::path& themeFolder = theme.locations.themeFolder;
    if (auto error = DurableFiles::setMode(staging, ThemeFolderWriter::folderMode))
        return permissionFailed(themeFolder, ThemeFolderWriter::folderMode, error);

    auto writeFile = [&](const fs::path& relative, std::string_view contents) -> std::optional<SaveOutcome> {
        if (auto error = DurableFiles::writeNewFile(staging / relative, contents))
            return failed(themeFolder / relative, error);
        if (auto error = DurableFiles::setMode(staging / relative, ThemeFolderWriter::fileMode))
            return permissionFailed(themeFolder / relative, ThemeFolderWriter::fileMode, error);
        return std::nullopt;
    };

    if (auto failure = writeFile(ThemeLocations::propertyListName, *theme.propertyListXml))
        return failure;
    if (auto failure = writeFile(ThemeLocations::listBackgroundName, bytes(theme.images.listBackground)))
        return failure;
    fs::path images = fs::path(ThemeLocations::imagesFolderName);
    if (auto error = DurableFiles::createFolders(staging / images, ThemeFolderWriter::folderMode))
        return failed(themeFolder / images, error);
    if (auto failure = writeFile(images / ThemeLocations::unreadIndicatorName, bytes(theme.images.unreadIndicator)))
        return failure;
    // The folders' own entries must be on disk before the folder is put in place.
    if (auto error = DurableFiles::syncFolder(staging / images))
        return failed(themeFolder / images, error);
    if (auto error = DurableFiles::syncFolder(staging))
        return failed(themeFolder, error);
    return std::nullopt;
}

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

    if (auto error = DurableFiles::createFolders(where.themesFolder, folderMode))
        return failed(where.themesFolder, error);
    clearLeftovers(where.themesFolder, where.themeFolder);

    fs::path stagingPath;
    if (auto error = DurableFiles::createUniqueFolder(where.themesFolder, stagingPrefix, stagingPath))
        return failed(where.themesFolder, error);
    StagingFolder staging(stagingPath);
    if (auto failure = fillStagingFolder(staging.path(), theme))
        return *failure;

    if (auto error = DurableFiles::createFolders(where.savedCopyFolder, folderMode))
        return failed(where.savedCopyFolder, error);
    StagedFile savedCopy(where.savedCopy());
    savedCopy.removeLeftovers();
    if (auto error = savedCopy.stage(*theme.propertyListXml, fileMode))
        return savedCopy.failedSettingMode() ? permissionFailed(where.savedCopy(), fileMode, error)
                                             : failed(where.savedCopy(), error);

    FolderSwap swap(staging.path(), where.themeFolder);
    if (auto error = swap.swap())
        return failed(where.themeFolder, error);
    if (auto error = savedCopy.commit()) {
        if (auto undone = swap.undo())
            core::log("Could not put the previous theme back at {}: {}", where.themeFolder.string(), undone.message());
        return failed(where.savedCopy(), error);
    }
    if (!swap.displaced().empty() && swap.displaced() != staging.path())
        removeLogged(swap.displaced());

    // Both renames must reach the disk for the save to survive a power cut.
    if (auto error = DurableFiles::syncFolder(where.themesFolder))
        return failed(where.themesFolder, error);
    if (auto error = DurableFiles::syncFolder(where.savedCopyFolder))
        return failed(where.savedCopyFolder, error);
    return SaveOutcome::saved();
}

}
