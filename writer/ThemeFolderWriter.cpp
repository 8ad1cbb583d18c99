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

#include <vector>

namespace tintwright {

namespace fs = std::filesystem;

namespace {

SaveOutcome failed(const core::Failure& failure)
{
    SaveOutcome outcome = SaveOutcome::notSaved(failure);
    core::log("{}", outcome.alertMessage());
    return outcome;
}

// The result told of the path a person knows rather than the one of the step that failed.
core::Result<void> at(core::Result<void> result, const fs::path& path)
{
    if (!result.ok())
        return result.failure().withPath(path);
    return result;
}

// A failed permission change is logged on its own as well.
core::Result<void> modeSet(core::Result<void> result, const fs::path& path, mode_t mode)
{
    if (!result.ok()) {
        core::log("Error settings permission Could not set permissions {:04o} on {}: {}", mode, path.string(),
            result.failure().message());
    }
    return at(std::move(result), path);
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
            && core::Files::rename(leftover, themeFolder).ok())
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
// entries there. Failures name each file where it will lie once the folder is in place.
core::Result<void> fillStagingFolder(const fs::path& staging, const PreparedTheme& theme)
{
    const fs::path& themeFolder = theme.locations.themeFolder;
    TRY(modeSet(core::Files::setMode(staging, ThemeFolderWriter::folderMode), themeFolder, ThemeFolderWriter::folderMode));

    auto writeFile = [&](const fs::path& relative, std::string_view contents) -> core::Result<void> {
        TRY(at(core::Files::writeNewFile(staging / relative, contents), themeFolder / relative));
        return modeSet(core::Files::setMode(staging / relative, ThemeFolderWriter::fileMode), themeFolder / relative,
            ThemeFolderWriter::fileMode);
    };

    TRY(writeFile(ThemeLocations::propertyListName, *theme.propertyListXml));
    TRY(writeFile(ThemeLocations::listBackgroundName, bytes(theme.images.listBackground)));
    fs::path images = fs::path(ThemeLocations::imagesFolderName);
    TRY(at(core::Files::createFolders(staging / images, ThemeFolderWriter::folderMode), themeFolder / images));
    TRY(writeFile(images / ThemeLocations::unreadIndicatorName, bytes(theme.images.unreadIndicator)));
    if (auto carried = KeptEntries::carry(themeFolder, staging); !carried.ok())
        return carried.failure().withPath(inThemeFolder(carried.failure().path(), staging, themeFolder));
    // The folders' own entries must be on disk before the folder is put in place.
    TRY(at(core::Files::syncFolder(staging / images), themeFolder / images));
    return at(core::Files::syncFolder(staging), themeFolder);
}

// Everything write() does but telling the outcome.
core::Result<void> writeTheme(const PreparedTheme& theme)
{
    const ThemeLocations& where = theme.locations;
    if (!theme.propertyListXml.ok())
        return core::Failure("the property list could not be encoded", where.themePropertyList());
    if (theme.images.listBackground.empty())
        return core::Failure("the image could not be encoded", where.themeFolder / ThemeLocations::listBackgroundName);
    if (theme.images.unreadIndicator.empty()) {
        return core::Failure("the image could not be encoded",
            where.themeFolder / ThemeLocations::imagesFolderName / ThemeLocations::unreadIndicatorName);
    }

    TRY(at(core::Files::createFolders(where.themesFolder, ThemeFolderWriter::folderMode), where.themesFolder));
    clearLeftovers(where.themesFolder, where.themeFolder);

    auto stagingPath = core::Files::createUniqueFolder(where.themesFolder,
        ThemeFolderWriter::stagingPrefix(where.themeFolder.filename().string()));
    if (!stagingPath.ok())
        return stagingPath.failure().withPath(where.themesFolder);
    StagingFolder staging(*stagingPath);
    TRY(fillStagingFolder(staging.path(), theme));

    TRY(at(core::Files::createFolders(where.savedCopyFolder, ThemeFolderWriter::folderMode), where.savedCopyFolder));
    StagedFile savedCopy(where.savedCopy());
    savedCopy.removeLeftovers();
    if (auto staged = savedCopy.stage(*theme.propertyListXml, ThemeFolderWriter::fileMode); !staged.ok()) {
        if (savedCopy.failedSettingMode())
            return modeSet(std::move(staged), where.savedCopy(), ThemeFolderWriter::fileMode);
        return at(std::move(staged), where.savedCopy());
    }
    KeptBackgroundFiles background(where.savedCopyFolder, theme.background);
    TRY(at(background.stage(ThemeFolderWriter::fileMode), where.savedCopyFolder));

    FolderSwap swap(staging.path(), where.themeFolder);
    TRY(at(swap.swap(), where.themeFolder));
    // Until both renames are on disk the save can still be taken back, leaving the previous theme and saved
    // copy as they were.
    auto takeBack = [&](core::Result<void> step, const fs::path& path) -> core::Result<void> {
        if (step.ok())
            return step;
        background.undo();
        if (auto undone = savedCopy.undo(); !undone.ok())
            core::log("Could not put the previous saved copy back at {}: {}", where.savedCopy().string(), undone.failure().message());
        if (auto undone = swap.undo(); !undone.ok())
            core::log("Could not put the previous theme back at {}: {}", where.themeFolder.string(), undone.failure().message());
        return at(std::move(step), path);
    };
    TRY(takeBack(savedCopy.commit(), where.savedCopy()));
    TRY(takeBack(background.commit(), where.savedCopyFolder));
    TRY(takeBack(core::Files::syncFolder(where.themesFolder), where.themesFolder));
    TRY(takeBack(core::Files::syncFolder(where.savedCopyFolder), where.savedCopyFolder));

    if (!swap.displaced().empty() && swap.displaced() != staging.path())
        Leftovers::remove(swap.displaced());
    background.finish();
    return {};
}

}

std::string ThemeFolderWriter::stagingPrefix(std::string_view themeName)
{
    return fmt::format(".{}.saving-", themeName);
}

SaveOutcome ThemeFolderWriter::write(const PreparedTheme& theme)
{
    if (auto written = writeTheme(theme); !written.ok())
        return failed(written.failure());
    return SaveOutcome::saved(theme.locations.themeFolder.filename().string());
}

}
