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

// The folder's names; none when it cannot be read (a library not made yet).
std::vector<std::string> namesIn(const fs::path& folder)
{
    return core::Files::listFolder(folder).valueOr({});
}

// Removes what changes cut short left in the two folders the library builds in.
void clearLeftovers()
{
    for (const auto& folder : { ThemeLocations::namedThemesFolder(), core::Paths::devicePath(ThemeLocations::themesFolderOnPhone) }) {
        for (const auto& name : namesIn(folder)) {
            if (isStaging(name)) {
                if (auto removed = core::Files::removeRecursively(folder / name); !removed.ok())
                    core::log("Could not remove {}: {}", (folder / name).string(), removed.failure().message());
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

core::Failure noSuchTheme(std::string_view name)
{
    return core::Failure(fmt::format("No theme named \"{}\" (tintwright themes lists them)", name));
}

// A new hidden folder in `parent`, for the library's work. A failure is told after "Could not create a
// folder in".
core::Result<fs::path> makeStaging(const fs::path& parent)
{
    auto made = [&]() -> core::Result<fs::path> {
        TRY(core::Files::createFolders(parent, folderMode));
        auto staging = TRY(core::Files::createUniqueFolder(parent, stagingPrefix));
        TRY(core::Files::setMode(staging, folderMode));
        return staging;
    };
    return made().after("Could not create a folder in");
}

// Removes a hidden folder of the library's that a change gives up; one left behind is cleared by the next
// change.
void dropStaging(const fs::path& staging)
{
    (void)core::Files::removeRecursively(staging);
}

// Sets the "name" of the property list in `folder`, where there is one that can be read.
core::Result<void> renameIn(const fs::path& folder, std::string_view name)
{
    fs::path file = folder / ThemeLocations::propertyListName;
    auto propertyList = core::PropertyList::readDictionaryFile(file);
    if (!propertyList.ok())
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
core::Result<fs::path> stageCopy(const fs::path& source, const fs::path& parent, Copy copy, std::string_view name)
{
    auto staging = TRY(makeStaging(parent));
    auto failed = [&](core::Failure failure, std::string_view action) {
        dropStaging(staging);
        return failure.after(action);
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
            return failed(core::Failure(code, source / entry), "Could not copy");
    }
    if (auto renamed = renameIn(staging, name); !renamed.ok())
        return failed(renamed.failure(), "Could not write");
    if (auto synced = core::Files::syncFolder(staging); !synced.ok())
        return failed(synced.failure(), "Could not write");
    return staging;
}

// Puts the staged folder at `target`, unless something stands there (then the staging goes).
core::Result<void> putInPlace(const fs::path& staging, const fs::path& target)
{
    if (auto moved = core::Files::renameWithoutReplacing(staging, target); !moved.ok()) {
        dropStaging(staging);
        return moved.failure().withPath(target).after("Could not create");
    }
    return core::Files::syncFolder(target.parent_path()).after("Could not write");
}

// Removes the folder: first out of its place under a hidden name, in one rename, then its entries.
core::Result<void> removeFolder(const fs::path& folder)
{
    if (!core::Files::entryExists(folder))
        return {};
    auto staging = TRY(makeStaging(folder.parent_path()));
    // Over the empty staging folder, so that the name stays the library's until the entries are gone.
    if (auto moved = core::Files::rename(folder, staging); !moved.ok()) {
        dropStaging(staging);
        return moved.failure().withPath(folder).after("Could not remove");
    }
    // The folder is out of its place: what these two leave is a hidden leftover, cleared by the next change.
    (void)core::Files::syncFolder(folder.parent_path());
    if (auto removed = core::Files::removeRecursively(staging); !removed.ok())
        core::log("Could not remove {}: {}", removed.failure().path().string(), removed.failure().message());
    return {};
}

// The copy of `from` (its saved copy folder, then its theme folder) put in place as theme `to`.
core::Result<void> copyTheme(std::string_view from, std::string_view to, Copy savedCopy, Copy themeFolder)
{
    auto source = ThemeLocations::forTheme(from);
    auto target = ThemeLocations::forTheme(to);
    auto stagedSavedCopy = TRY(stageCopy(source.savedCopyFolder, ThemeLocations::namedThemesFolder(), savedCopy, to));
    fs::path stagedTheme;
    bool hasTheme = core::Files::isFolder(source.themeFolder);
    if (hasTheme) {
        auto staged = stageCopy(source.themeFolder, target.themesFolder, themeFolder, to);
        if (!staged.ok()) {
            dropStaging(stagedSavedCopy);
            return std::move(staged).failure();
        }
        stagedTheme = std::move(*staged);
    }
    // The saved copy first: from then on the theme is listed and whole, its theme folder coming next.
    if (auto placed = putInPlace(stagedSavedCopy, target.savedCopyFolder); !placed.ok()) {
        if (hasTheme)
            dropStaging(stagedTheme);
        return placed;
    }
    if (hasTheme) {
        if (auto placed = putInPlace(stagedTheme, target.themeFolder); !placed.ok()) {
            // Taken back as far as it goes; the failure told is the one that stopped the copy.
            (void)removeFolder(target.savedCopyFolder);
            return placed;
        }
    }
    return {};
}

// A theme held for a change that moves it away: not open in an editor, and no save, import, export or push
// of it under way (ThemeLock, waited for a while).
struct HeldToMove {
    ThemeInUse inUse;
    core::FolderLock lock;
};

core::Result<HeldToMove> holdToMove(const ThemeLocations& locations)
{
    auto inUse = TRY(ThemeInUse::claim(locations));
    auto lock = TRY(ThemeLock::take(locations, core::FolderLock::Access::Exclusive).after("Could not lock"));
    return HeldToMove { std::move(inUse), std::move(lock) };
}

core::Failure refuseDefault(std::string_view name, std::string_view what)
{
    return core::Failure(fmt::format("The default theme \"{}\" cannot be {} (duplicate it instead)", name, what));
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

core::Result<void> ThemeLibrary::create(std::string_view name, core::Value propertyList)
{
    LibraryTurn turn;
    clearLeftovers();
    if (auto problem = whyNotFree(name); !problem.empty())
        return core::Failure(problem);
    auto staging = TRY(makeStaging(ThemeLocations::namedThemesFolder()));
    propertyList["name"] = std::string(name);
    if (auto written = core::PropertyList::writeFile(staging / ThemeLocations::propertyListName, propertyList); !written.ok()) {
        dropStaging(staging);
        return written.failure().after("Could not write");
    }
    return putInPlace(staging, ThemeLocations::forTheme(name).savedCopyFolder);
}

core::Result<void> ThemeLibrary::rename(std::string_view from, std::string_view to)
{
    LibraryTurn turn;
    clearLeftovers();
    auto source = find(from);
    if (!source)
        return noSuchTheme(from);
    if (*source == ThemeLocations::defaultThemeName)
        return refuseDefault(*source, "renamed");
    if (*source == to)
        return {};
    if (auto problem = whyNotFree(to, *source); !problem.empty())
        return core::Failure(problem);
    auto held = TRY(holdToMove(ThemeLocations::forTheme(*source)));
    TRY(copyTheme(*source, to, Copy::Linked, Copy::Linked));
    // The old theme folder before the old saved copy: until the end the old theme stays listed.
    auto old = ThemeLocations::forTheme(*source);
    TRY(removeFolder(old.themeFolder));
    return removeFolder(old.savedCopyFolder);
}

core::Result<void> ThemeLibrary::duplicate(std::string_view from, std::string_view to)
{
    LibraryTurn turn;
    clearLeftovers();
    auto source = find(from);
    if (!source)
        return noSuchTheme(from);
    if (auto problem = whyNotFree(to); !problem.empty())
        return core::Failure(problem);
    // Read whole: no save or import of it half way.
    auto lock = TRY(ThemeLock::take(ThemeLocations::forTheme(*source), core::FolderLock::Access::Shared).after("Could not lock"));
    return copyTheme(*source, to, Copy::WithoutCount, Copy::Whole);
}

core::Result<TrashedTheme> ThemeLibrary::remove(std::string_view name)
{
    LibraryTurn turn;
    clearLeftovers();
    auto found = find(name);
    if (!found)
        return noSuchTheme(name);
    if (*found == ThemeLocations::defaultThemeName)
        return refuseDefault(*found, "deleted");
    auto locations = ThemeLocations::forTheme(*found);
    auto held = TRY(holdToMove(locations));
    TrashedTheme trashed { *found, std::nullopt, std::nullopt };
    if (core::Files::entryExists(locations.themeFolder))
        trashed.themeFolder = TRY(TrashedEntry::trash(locations.themeFolder));
    auto savedCopy = TrashedEntry::trash(locations.savedCopyFolder);
    if (!savedCopy.ok()) {
        // Put back as far as it goes; the failure told is the one that stopped the removal.
        if (trashed.themeFolder)
            (void)trashed.themeFolder->restore();
        return std::move(savedCopy).failure();
    }
    trashed.savedCopyFolder = std::move(*savedCopy);
    return trashed;
}

core::Result<void> ThemeLibrary::discard(std::string_view name)
{
    LibraryTurn turn;
    auto found = find(name);
    if (!found)
        return noSuchTheme(name);
    if (*found == ThemeLocations::defaultThemeName)
        return refuseDefault(*found, "deleted");
    auto locations = ThemeLocations::forTheme(*found);
    TRY(removeFolder(locations.themeFolder));
    return removeFolder(locations.savedCopyFolder);
}

core::Result<void> ThemeLibrary::restore(const TrashedTheme& trashed)
{
    LibraryTurn turn;
    clearLeftovers();
    if (auto problem = whyNotFree(trashed.name); !problem.empty())
        return core::Failure(fmt::format("Could not restore \"{}\": {}", trashed.name, problem));
    if (trashed.savedCopyFolder)
        TRY(trashed.savedCopyFolder->restore());
    if (trashed.themeFolder)
        return trashed.themeFolder->restore();
    return {};
}

}
