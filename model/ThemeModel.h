#pragma once

#include "model/ThemeElement.h"
#include "model/ThemeSections.h"

#include <filesystem>

namespace tintwright {

// The model the editor works on: the theme dictionary and the records, reached flat and by section.
// Built once at start-up; the editor controller moves the three fields into its own.
struct ThemeModel {
    core::Value predefinedDict;     // the four fixed entries (ThemePropertyList::fixedEntries)
    ThemeElementList tableSource;   // every record, in catalogue order
    SectionTable newTableSource;    // the same records by section name

    // From the configured folders: the catalogue in the resource folder and SavedCopy::defaultPath().
    static ThemeModel build();

    // Logs "path: <saved copy path>"; reads the catalogue (ElementCatalogue), restores the saved
    // values (SavedCopy) and files the records into sections (ThemeSections). Missing or unreadable
    // files give an empty catalogue or no restore, never an error.
    static ThemeModel build(const std::filesystem::path& catalogueFile, const std::filesystem::path& savedCopyFile);

    // <resource folder>/initialDatasource.txt
    static std::filesystem::path defaultCataloguePath();
};

}
