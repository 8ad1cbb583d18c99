#pragma once

#include "model/ThemeElement.h"
#include "model/ThemeLocations.h"
#include "model/ThemeSections.h"

#include <filesystem>
#include "platform/core/Result.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintwright {

// The model the editor works on: the theme dictionary and the records, reached flat and by section.
// Built once at start-up; the editor controller moves the fields into its own.
struct ThemeModel {
    // A saved copy that is there but cannot be read.
    struct UnreadableSavedCopy {
        std::filesystem::path path;
        std::string problem;    // why (the failure of SavedCopy::read)
        bool restoredFromTheme; // the settings came from the theme folder's own property list instead

        // Where the settings came from, as the log lines name it: "the theme folder" or "the catalogue's
        // defaults".
        std::string_view settingsSource() const
        {
            return restoredFromTheme ? "the theme folder" : "the catalogue's defaults";
        }
    };

    core::Value predefinedDict;     // the four fixed entries (ThemePropertyList::fixedEntries), "name" the theme's
    ThemeElementList tableSource;   // every record, in catalogue order
    SectionList newTableSource;     // the same records by section, in showing order
    std::optional<UnreadableSavedCopy> unreadableSavedCopy;

    // From the catalogue's records and the files of ThemeLocations::current(), whose theme's name
    // predefinedDict's "name" takes.
    static ThemeModel build(ThemeElementList catalogue);
    // The same for the theme at `locations`.
    static ThemeModel build(ThemeElementList catalogue, const ThemeLocations& locations);

    // Logs "path: <saved copy path>"; restores the saved values (SavedCopy) into the records and
    // files them into sections (ThemeSections). When the saved copy is there but cannot be read, the
    // values come from `themePropertyList` if that one can be read (it holds the same keys), and
    // unreadableSavedCopy says so; nothing is logged or moved here.
    static ThemeModel build(ThemeElementList catalogue, const std::filesystem::path& savedCopyFile,
        const std::filesystem::path& themePropertyList);

    // The property list a save of the theme at `locations` would write now: its saved choices (or the
    // theme folder's, when the saved copy cannot be read) over copies of the catalogue's records, the
    // catalogue itself left as it is. Logs nothing: for looking over many themes at once.
    static core::Value propertyListOf(const ThemeElementList& catalogue, const ThemeLocations& locations);

    // <resource folder>/initialDatasource.txt
    static std::filesystem::path defaultCataloguePath();
    // The records of the catalogue at defaultCataloguePath, as ElementCatalogue::readFile gives them: what
    // the program and its commands start from.
    static core::Result<ThemeElementList> readDefaultCatalogue();
};

}
