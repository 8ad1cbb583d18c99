#pragma once

#include "model/ThemeElement.h"

#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// One section of the element table: its name and its records, in catalogue order.
struct ThemeSection {
    std::string name;
    ThemeElementList records;
};

// `newTableSource`: the sections in showing order, so table section s is element s. Names are
// compared exactly when filing ("Alerts" and "alerts" are two sections).
using SectionList = std::vector<ThemeSection>;

// Filing records into sections, and the table's addressing of them.
class ThemeSections {
public:
    static constexpr std::string_view missingSectionName = "MISSING SECTION";

    // Files every record under its "section", in the order TextOrder gives section names; a record
    // without one goes under "MISSING SECTION", with the log line "MISSING SECTION: <name>" (one per
    // record, in catalogue order). The lists hold the records themselves.
    static SectionList build(const ThemeElementList& tableSource);

    // The name of the section a record is filed under.
    static std::string_view sectionOf(const ThemeElement& record);

    // Row addressing: the record at (section, row), or null when the position is outside the table.
    static std::shared_ptr<ThemeElement> elementAt(const SectionList& sections, int section, int row);
};

}
