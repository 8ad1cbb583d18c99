#include "library/ThemeLibrary.h"

#include "library/LibraryTurn.h"
#include "library/ThemeInUse.h"
#include "library/ThemeName.h"
#include "model/ThemeLock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace tintwright {

namespace fs = std::filesystem;

namespace {

constexpr mode_t folderMode = 0755;
// Hidden folders the library builds in and clears out in; a change cut short may leave one.
constexpr std::string_view stagingPrefix = ".tintwright-library-";
constexpr size_t stagingRandomCharacters = 6;
constexpr std::string_view exportCountName = "export-count";

bool isStaging(const std::string& name)
{
    return name.starts_with(stagingPrefix) && name.size() == stagingPrefix.size() + stagingRandomCharacters;
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    core::Files::listFolder(folder, names);
    return names;
}

// Removes what changes cut short left in the two folders the library builds in.
void clearLeftovers()
{
    for (const auto& folder : { ThemeLocations::namedThemesFolder(), core::Paths::devicePath(ThemeLocations::themesFolderOnPhone) }) {
        for (const auto& name : namesIn(folder)) {
            if (isStaging(name)) {
                if (auto error = core::Files::removeRecursively(folder / name))
                    core::log("Could not remove {}: {}", (folder / name).string(), error.reason());
            }
        }
    }
}

bool isNamedTheme(const std::string& name)
{
    return ThemeName::problem(name).empty() && core::Files::isFolder(ThemeLocations::namedThemesFolder() / name);
}

// Why `name` cannot be given to a new theme: not a name, or taken (by a theme, or by a folder of the
// phone's themes folder that is none of this library's, which the new theme's folder would replace).
// `renaming` may take its own name in another case.
std::string whyNotFree(std::string_view name, std::string_view renaming = {})
{
    if (auto problem = ThemeName::problem(name); !problem.empty())
        return problem;
    if (auto taken = ThemeLibrary::find(name); taken && !(ThemeName::same(*taken, renaming) && *taken != name))
        return fmt::format("A theme named \"{}\" exists already", *taken);
    auto themesFolder = ThemeLocations::forTheme(name).themesFolder;
    for (const auto& entry : namesIn(themesFolder)) {
        if (ThemeName::same(entry, name) && !ThemeName::same(entry, renaming) && !ThemeLibrary::find(entry))
            return fmt::format("{} holds a folder \"{}\" already, which is not one of your themes",
                themesFolder.string(), entry);
    }
    return {};
}

LibraryResult noSuchTheme(std::string_view name)
{
    return LibraryResult::failure(fmt::format("No theme named \"{}\" (tintwright themes lists them)", name));
}

// A new hidden folder in `parent`, for the library's work.
core::FileError makeStaging(const fs::path& parent, fs::path& staging)
{
    if (auto error = core::Files::createFolders(parent, folderMode))
        return error;
    if (auto error = core::Files::createUniqueFolder(parent, stagingPrefix, staging))
        return error;
    return core::Files::setMode(staging, folderMode);
}

// Sets the "name" of the property list in `folder`, where there is one that can be read.
core::FileError renameIn(const fs::path& folder, std::string_view name)
{
    fs::path file = folder / ThemeLocations::propertyListName;
    auto propertyList = core::PropertyList::readDictionaryFile(file);
    if (!propertyList)
        return {};
    (*propertyList)["name"] = std::string(name);
    return core::PropertyList::writeFile(file, *propertyList);
}

enum class Copy {
    // Every entry, with hard links for files: for a move, whose original goes once the copy is in place.
    Linked,
    // Every entry, copied.
    Whole,
    // Every entry copied but the export count, which numbers the original's packages.
    WithoutCount,
};

// The folder's entries copied into a new hidden folder in `parent`, the property list's "name" set to
// `name`. Nothing is left behind on failure.
LibraryResult stageCopy(const fs::path& source, const fs::path& parent, Copy copy, std::string_view name,
    fs::path& staging)
{
    if (auto error = makeStaging(parent, staging))
        return LibraryResult::from("Could not create a folder in", error);
    auto failed = [&](const fs::path& path, const std::error_code& code) {
        core::Files::removeRecursively(staging);
        return LibraryResult::from("Could not copy", core::FileError(code, path));
    };
    auto options = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
    if (copy == Copy::Linked)
        options |= fs::copy_options::create_hard_links;
    for (const auto& entry : namesIn(source)) {
        // The lock is the theme's own: a copy locks a file of its own.
        if (entry == core::FolderLock::lockName || isStaging(entry) || entry == ThemeLocations::namedThemesFolderName)
            continue;
        if (copy == Copy::WithoutCount && entry == exportCountName)
            continue;
        std::error_code code;
        fs::copy(source / entry, staging / entry, options, code);
        if (code)
            return failed(source / entry, code);
    }
    if (auto error = renameIn(staging, name)) {
        core::Files::removeRecursively(staging);
        return LibraryResult::from("Could not write", error);
    }
    if (auto error = core::Files::syncFolder(staging)) {
        core::Files::removeRecursively(staging);
        return LibraryResult::from("Could not write", error);
    }
    return LibraryResult::success();
}

// Puts the staged folder at `target`, unless something stands there (then the staging goes).
LibraryResult putInPlace(const fs::path& staging, const fs::path& target)
{
    if (auto error = core::Files::renameWithoutReplacing(staging, target)) {
        core::Files::removeRecursively(staging);
        return LibraryResult::from("Could not create", core::FileError(error.code(), target));
    }
    if (auto error = core::Files::syncFolder(target.parent_path()))
        return LibraryResult::from("Could not write", error);
    return LibraryResult::success();
}

// Removes the folder: first out of its place under a hidden name, in one rename, then its entries.
LibraryResult removeFolder(const fs::path& folder)
{
    if (!core::Files::entryExists(folder))
        return LibraryResult::success();
    fs::path staging;
    if (auto error = makeStaging(folder.parent_path(), staging))
        return LibraryResult::from("Could not create a folder in", error);
    // Over the empty staging folder, so that the name stays the library's until the entries are gone.
    if (auto error = core::Files::rename(folder, staging)) {
        core::Files::removeRecursively(staging);
        return LibraryResult::from("Could not remove", core::FileError(error.code(), folder));
    }
    core::Files::syncFolder(folder.parent_path());
    if (auto error = core::Files::removeRecursively(staging))
        core::log("Could not remove {}: {}", error.path().string(), error.reason());
    return LibraryResult::success();
}

// The copy of `from` (its saved copy folder, then its theme folder) put in place as theme `to`.
LibraryResult copyTheme(std::string_view from, std::string_view to, Copy savedCopy, Copy themeFolder)
{
    auto source = ThemeLocations::forTheme(from);
    auto target = ThemeLocations::forTheme(to);
    fs::path stagedSavedCopy;
    if (auto result = stageCopy(source.savedCopyFolder, ThemeLocations::namedThemesFolder(), savedCopy, to, stagedSavedCopy); !result)
        return result;
    fs::path stagedTheme;
    bool hasTheme = core::Files::isFolder(source.themeFolder);
    if (hasTheme) {
        if (auto result = stageCopy(source.themeFolder, target.themesFolder, themeFolder, to, stagedTheme); !result) {
            core::Files::removeRecursively(stagedSavedCopy);
            return result;
        }
    }
    // The saved copy first: from then on the theme is listed and whole, its theme folder coming next.
    if (auto result = putInPlace(stagedSavedCopy, target.savedCopyFolder); !result) {
        core::Files::removeRecursively(stagedTheme);
        return result;
    }
    if (hasTheme) {
        if (auto result = putInPlace(stagedTheme, target.themeFolder); !result) {
            removeFolder(target.savedCopyFolder);
            return result;
        }
    }
    return LibraryResult::success();
}

// Holds a theme that a change moves away: not open in an editor, and no save, import, export or push of it
// under way (ThemeLock, waited for a while).
LibraryResult holdToMove(const ThemeLocations& locations, std::optional<ThemeInUse>& inUse,
    std::optional<core::FolderLock>& lock)
{
    if (auto result = ThemeInUse::claim(locations, inUse); !result)
        return result;
    core::FolderLock::Refusal refusal;
    if (!(lock = ThemeLock::take(locations, core::FolderLock::Access::Exclusive, refusal)))
        return LibraryResult::failure(ThemeLock::message(refusal));
    return LibraryResult::success();
}

LibraryResult refuseDefault(std::string_view name, std::string_view what)
{
    return LibraryResult::failure(fmt::format("The default theme \"{}\" cannot be {} (duplicate it instead)", name, what));
}

}

std::vector<LibraryTheme> ThemeLibrary::list()
{
    std::vector<std::string> names;
    for (auto& name : namesIn(ThemeLocations::namedThemesFolder())) {
        if (isNamedTheme(name) && !ThemeName::same(name, ThemeLocations::defaultThemeName))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& first, const std::string& second) {
        auto a = ThemeName::folded(first);
        auto b = ThemeName::folded(second);
        return a != b ? a < b : first < second;
    });
    names.insert(names.begin(), std::string(ThemeLocations::defaultThemeName));

    std::vector<LibraryTheme> themes;
    for (auto& name : names) {
        LibraryTheme theme { name, ThemeLocations::forTheme(name), std::nullopt };
        std::error_code error;
        auto written = fs::last_write_time(theme.locations.themePropertyList(), error);
        if (!error)
            theme.lastSaved = written;
        themes.push_back(std::move(theme));
    }
    return themes;
}

std::optional<std::string> ThemeLibrary::find(std::string_view name)
{
    if (ThemeName::same(name, ThemeLocations::defaultThemeName))
        return std::string(ThemeLocations::defaultThemeName);
    if (!ThemeName::problem(name).empty())
        return std::nullopt;
    // The exact spelling first: on a file system that tells case apart, two folders may differ in case.
    if (isNamedTheme(std::string(name)))
        return std::string(name);
    for (auto& entry : namesIn(ThemeLocations::namedThemesFolder())) {
        if (ThemeName::same(entry, name) && isNamedTheme(entry))
            return entry;
    }
    return std::nullopt;
}

std::string ThemeLibrary::freeName(std::string_view name)
{
    if (whyNotFree(name).empty())
        return std::string(name);
    for (int number = 2;; ++number) {
        auto suffix = fmt::format(" {}", number);
        // Shortened by whole characters, so the name stays within its length.
        std::string base(name);
        while (!base.empty() && !ThemeName::problem(base + suffix).empty()) {
            auto end = base.size() - 1;
            while (end > 0 && (static_cast<unsigned char>(base[end]) & 0xC0) == 0x80)
                --end;
            base.resize(end);
        }
        auto candidate = base + suffix;
        if (whyNotFree(candidate).empty())
            return candidate;
    }
}

LibraryResult ThemeLibrary::create(std::string_view name, core::Value propertyList)
{
    LibraryTurn turn;
    clearLeftovers();
    if (auto problem = whyNotFree(name); !problem.empty())
        return LibraryResult::failure(problem);
    fs::path staging;
    if (auto error = makeStaging(ThemeLocations::namedThemesFolder(), staging))
        return LibraryResult::from("Could not create a folder in", error);
    propertyList["name"] = std::string(name);
    if (auto error = core::PropertyList::writeFile(staging / ThemeLocations::propertyListName, propertyList)) {
        core::Files::removeRecursively(staging);
        return LibraryResult::from("Could not write", error);
    }
    return putInPlace(staging, ThemeLocations::forTheme(name).savedCopyFolder);
}

LibraryResult ThemeLibrary::rename(std::string_view from, std::string_view to)
{
    LibraryTurn turn;
    clearLeftovers();
    auto source = find(from);
    if (!source)
        return noSuchTheme(from);
    if (*source == ThemeLocations::defaultThemeName)
        return refuseDefault(*source, "renamed");
    if (*source == to)
        return LibraryResult::success();
    if (auto problem = whyNotFree(to, *source); !problem.empty())
        return LibraryResult::failure(problem);
    std::optional<ThemeInUse> inUse;
    std::optional<core::FolderLock> lock;
    if (auto result = holdToMove(ThemeLocations::forTheme(*source), inUse, lock); !result)
        return result;
    if (auto result = copyTheme(*source, to, Copy::Linked, Copy::Linked); !result)
        return result;
    // The old theme folder before the old saved copy: until the end the old theme stays listed.
    auto old = ThemeLocations::forTheme(*source);
    if (auto result = removeFolder(old.themeFolder); !result)
        return result;
    return removeFolder(old.savedCopyFolder);
}

LibraryResult ThemeLibrary::duplicate(std::string_view from, std::string_view to)
{
    LibraryTurn turn;
    clearLeftovers();
    auto source = find(from);
    if (!source)
        return noSuchTheme(from);
    if (auto problem = whyNotFree(to); !problem.empty())
        return LibraryResult::failure(problem);
    // Read whole: no save or import of it half way.
    core::FolderLock::Refusal refusal;
    auto lock = ThemeLock::take(ThemeLocations::forTheme(*source), core::FolderLock::Access::Shared, refusal);
    if (!lock)
        return LibraryResult::failure(ThemeLock::message(refusal));
    return copyTheme(*source, to, Copy::WithoutCount, Copy::Whole);
}

LibraryResult ThemeLibrary::remove(std::string_view name, TrashedTheme& trashed)
{
    LibraryTurn turn;
    clearLeftovers();
    auto found = find(name);
    if (!found)
        return noSuchTheme(name);
    if (*found == ThemeLocations::defaultThemeName)
        return refuseDefault(*found, "deleted");
    auto locations = ThemeLocations::forTheme(*found);
    std::optional<ThemeInUse> inUse;
    std::optional<core::FolderLock> lock;
    if (auto result = holdToMove(locations, inUse, lock); !result)
        return result;
    trashed = TrashedTheme { *found, std::nullopt, std::nullopt };
    if (core::Files::entryExists(locations.themeFolder)) {
        TrashedEntry entry;
        if (auto result = TrashedEntry::trash(locations.themeFolder, entry); !result)
            return result;
        trashed.themeFolder = entry;
    }
    TrashedEntry entry;
    if (auto result = TrashedEntry::trash(locations.savedCopyFolder, entry); !result) {
        if (trashed.themeFolder)
            trashed.themeFolder->restore();
        return result;
    }
    trashed.savedCopyFolder = entry;
    return LibraryResult::success();
}

LibraryResult ThemeLibrary::discard(std::string_view name)
{
    LibraryTurn turn;
    auto found = find(name);
    if (!found)
        return noSuchTheme(name);
    if (*found == ThemeLocations::defaultThemeName)
        return refuseDefault(*found, "deleted");
    auto locations = ThemeLocations::forTheme(*found);
    if (auto result = removeFolder(locations.themeFolder); !result)
        return result;
    return removeFolder(locations.savedCopyFolder);
}

LibraryResult ThemeLibrary::restore(const TrashedTheme& trashed)
{
    LibraryTurn turn;
    clearLeftovers();
    if (auto problem = whyNotFree(trashed.name); !problem.empty())
        return LibraryResult::failure(fmt::format("Could not restore \"{}\": {}", trashed.name, problem));
    if (trashed.savedCopyFolder) {
        if (auto result = trashed.savedCopyFolder->restore(); !result)
            return result;
    }
    if (trashed.themeFolder)
        return trashed.themeFolder->restore();
    return LibraryResult::success();
}

}
