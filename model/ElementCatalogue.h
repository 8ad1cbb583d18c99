#pragma once

#include "model/ThemeElement.h"

#include <filesystem>

namespace tintwright {

// The element catalogue initialDatasource.txt: a UTF-8 JSON array of element objects, one record
// each, in catalogue order.
//
// Format rules: a top level that is not an array is an empty catalogue; a missing member counts as
// null and members other than the seven are ignored. An entry is skipped, with one log line naming
// it, when it is not an object or a member has a kind its field cannot hold: "key" and "name" must
// be texts, "description" a text (null reads as ""), "color" and "section" a text or null, "options"
// an object or null; "value" may be anything.
class ElementCatalogue {
public:
    // Reads and parses the file; a missing file, invalid UTF-8 or invalid JSON gives no records.
    static ThemeElementList readFile(const std::filesystem::path& path);

    // New records from a parsed catalogue document.
    static ThemeElementList fromJson(const core::Value& document);
};

}
