#pragma once

#include "model/ThemeElement.h"
#include "platform/core/Result.h"

#include <filesystem>

namespace tintwright {

// The element catalogue initialDatasource.txt: a UTF-8 JSON array of element objects, one record
// each, in catalogue order.
//
// Format rules: a missing member counts as null and members other than the seven are ignored. An
// entry is skipped, with one log line "SKIPPED CATALOGUE ENTRY <index> [(<key>)]: <why>", when it is
// not an object, a member has a kind its field cannot hold ("key" and "name" must be texts,
// "description" a text (null reads as ""), "color" and "section" a text or null, "options" an object
// or null; "value" may be anything), its key is one the save writes itself (ThemePropertyList), or an
// earlier entry has the same key. A null "section" leaves the record without one (ThemeSections files
// it under "MISSING SECTION" and logs it when the model is built).
class ElementCatalogue {
public:
    // The records of the catalogue file. Fails with "the element catalogue <path> cannot be used: <reason>"
    // when it cannot be read (missing, a folder, no permission), it is empty, not valid UTF-8, not JSON,
    // nested too deep, not an array, or no entry is left after skipping. The program does not start
    // without it.
    static core::Result<ThemeElementList> readFile(const std::filesystem::path& path);

    // The records of a parsed catalogue document; none when it is not an array.
    static ThemeElementList fromJson(const core::Value& document);
};

}
