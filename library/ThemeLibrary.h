#pragma once

#include "library/TrashedEntry.h"
#include "model/ThemeLocations.h"
#include "platform/core/Result.h"
#include "platform/core/Value.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// One theme of the library.
struct LibraryTheme {
    std::string name;
    ThemeLocations locations;
    // When the theme folder's Info.plist was last written (by a save); none before the first save.
    std::optional<std::filesystem::file_time_type> lastSaved;
};

// A theme moved to the trash, which restore() puts back.
struct TrashedTheme {
    std::string name;
    std::optional<TrashedEntry> savedCopyFolder;
    std::optional<TrashedEntry> themeFolder;
};

// The themes side by side under the device root (ThemeLocations): the default "Tintwright", always there,
// and every folder of ThemeLocations::namedThemesFolder() that bears a theme's name, each with its theme
// folder once saved. Every change is all-or-nothing: the new folders are built complete under hidden names
// beside their places and renamed in, the saved copy first, and old ones leave the saved copy last, so a
// process killed at any moment leaves every theme whole and listed (a theme whose theme folder is not there
// is one not saved yet). Changes from several processes take turns (an flock on the library's folder); the
// first change after one cut short removes its hidden leftovers.
class ThemeLibrary {
public:
    // The default first, then the others in the order of their case-folded names.
    static std::vector<LibraryTheme> list();

    // The theme named `name` without regard to case, as the library spells it; none when there is none.
    static std::optional<std::string> find(std::string_view name);

    // `name` when no theme and no other folder of the phone's themes folder takes it (without regard to
    // case), else the first of "name 2", "name 3", ... that is free, shortened where needed to stay a name.
    static std::string freeName(std::string_view name);

    // A new theme whose saved copy is the property list with its "name" set to `name`; its theme folder is
    // written by its first save.
    static core::Result<void> create(std::string_view name, core::Value propertyList);

    // The theme's saved copy folder and theme folder under the new name, their Info.plist "name" changed;
    // the extras in both go with them. The default theme keeps its name.
    static core::Result<void> rename(std::string_view from, std::string_view to);

    // A copy of the theme under a new name: its saved copy folder (the photo behind it too, not its count of
    // exports) and its theme folder with all its extras.
    static core::Result<void> duplicate(std::string_view from, std::string_view to);

    // Moves the theme's theme folder, then its saved copy folder, to the desktop's trash. The default theme
    // stays. Gives what restore() needs to put it back.
    static core::Result<TrashedTheme> remove(std::string_view name);

    // Removes a theme that a change could not finish making (an import that failed part way), both of its
    // folders, without the trash. The default theme stays.
    static core::Result<void> discard(std::string_view name);

    // Puts a removed theme back, unless a theme of that name has been made since.
    static core::Result<void> restore(const TrashedTheme& trashed);
};

}
