#pragma once

#include "deliver/ThemeSource.h"
#include "model/ThemeElement.h"
#include "model/ThemeLocations.h"
#include "deliver/DeliveryResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// What an import brought: the keys the editor restores from the new saved copy, and the keys the
// catalogue does not know, which a save will not write.
struct ImportReport {
    std::vector<std::string> restored;
    std::vector<std::string> unknown;
};

// Makes an imported theme the one the editor opens next.
class ThemeImport {
public:
    static constexpr std::string_view previousCopyName = "Info.plist.previous";

    // Copies the theme's images other than the two a save draws itself (the list background and the unread
    // indicator) into the theme folder, then makes the theme's property list the saved copy, replacing it
    // atomically and keeping the replaced one as Info.plist.previous beside it, the earlier ones moving
    // along (core::BackupGenerations). The saved copy is the last step: a failure before it leaves the
    // editor's theme as it was. All of it under the theme's lock (ThemeLock), waiting for a save under way.
    static DeliveryResult apply(const ImportedTheme& theme, const ThemeLocations& locations);

    // Sorts the theme's keys by what the catalogue makes of them, restoring the catalogue's records from the
    // property list on the way (as the editor's next start will). The fixed entries and the balloon lists
    // (which a save builds) are neither restored nor unknown.
    static ImportReport report(const core::Value& propertyList, const ThemeElementList& catalogue);

    // Whether a theme file is an image the import copies.
    static bool copiesFile(const ThemeFile& file);
};

}
