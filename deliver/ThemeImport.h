#pragma once

#include "deliver/ThemeSource.h"
#include "model/ThemeElement.h"
#include "model/ThemeLocations.h"
#include "platform/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// What an import brought: the keys the editor restores from the new saved copy, the keys the catalogue
// does not know, which a save will not write, the values refused and left out, and the balloon lists
// whose colours were taken over the "_1"/"_2" entries.
struct ImportReport {
    std::vector<std::string> restored;
    std::vector<std::string> unknown;
    std::vector<std::string> refused;      // "key: why", e.g. "text-size: \"huge\" is none of its options"
    std::vector<std::string> fromBalloonLists;
};

// Makes an imported theme the one the editor opens next.
class ThemeImport {
public:
    static constexpr std::string_view previousCopyName = "Info.plist.previous";

    // Copies the theme's files, folders and links (which point inside it), other than the two images a save
    // draws itself (the list background and the unread indicator), into the theme folder, then makes the
    // theme's property list the saved copy, replacing it atomically and keeping the replaced one as
    // Info.plist.previous beside it, the earlier ones moving along (core::BackupGenerations). The saved
    // copy is the last step: a failure before it leaves the editor's theme as it was. All of it under the
    // theme's lock (ThemeLock), waiting for a save under way.
    static core::Result<void> apply(const ImportedTheme& theme, const ThemeLocations& locations);

    // Readies the property list for the editor and sorts its keys by what the catalogue makes of them:
    // balloon colours given only as the lists are taken from them (ThemePropertyList::takeBalloonLists);
    // a colour element's value that is no colour code (or "") and an option element's value that is none
    // of its options are refused and removed, as neither the editor nor the phone could use them; the
    // catalogue's records are restored from what is left (as the editor's next start will). The fixed
    // entries and the balloon lists (which a save builds) are neither restored nor unknown.
    static ImportReport check(core::Value& propertyList, const ThemeElementList& catalogue);

    // Whether a theme file goes into the theme folder: anything but the two images a save draws itself.
    static bool copiesFile(const ThemeFile& file);
};

}
