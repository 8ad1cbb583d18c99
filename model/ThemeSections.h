#pragma once

#include "model/ThemeElement.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// `newTableSource`: section name to that section's records, in catalogue order. Names are compared
// exactly here ("Alerts" and "alerts" are two sections); the table shows them in sortedNames order.
using SectionTable = std::map<std::string, ThemeElementList>;

// Filing records into sections, and the table's addressing of them.
class ThemeSections {
public:
    static constexpr std::string_view missingSectionName = "MISSING SECTION";

    // Files every record under its "section", the records without one under "MISSING SECTION"
    // (logging "MISSING SECTION: <name>" for each). The lists hold the records themselves.
    static SectionTable build(const ThemeElementList& tableSource);

    // The order in which sections are shown: case-insensitive (ASCII letters folded), ties broken
    // by the exact text so the order is always the same. "Alerts" < "bubbles" < "Colors".
    static bool showsBefore(std::string_view a, std::string_view b);

    // The section names in showing order; index s is table section s.
    static std::vector<std::string> sortedNames(const SectionTable& sections);

    // The records of table section `section`; an empty list when there is no such section.
    static const ThemeElementList& elementsInSection(const SectionTable& sections, int section);

    // Row addressing: the record at (section, row), or null when the position is outside the table.
    static std::shared_ptr<ThemeElement> elementAt(const SectionTable& sections, int section, int row);
};

}
