#include "model/ThemeSections.h"

#include "model/TextOrder.h"
#include "platform/core/Log.h"

#include <unordered_map>
#include <unordered_set>

namespace tintwright {

SectionList ThemeSections::build(const ThemeElementList& tableSource)
{
    std::vector<std::string> names;
    // These views point into the records, which tableSource keeps alive throughout.
    std::unordered_set<std::string_view> seen;
    for (const auto& record : tableSource) {
        if (!record->section)
            core::log("MISSING SECTION: {}", record->name);
        if (seen.insert(sectionOf(*record)).second)
            names.emplace_back(sectionOf(*record));
    }

    SectionList sections;
    sections.reserve(names.size());
    std::unordered_map<std::string, std::size_t> position;
    for (auto& name : TextOrder::sorted(std::move(names), TextOrder::Kind::SectionName)) {
        // The position is taken before the name is moved away and before the push changes the
        // size.
        position.emplace(name, sections.size());
        sections.push_back({ std::move(name), {} });
    }
    for (const auto& record : tableSource)
        sections[position.at(std::string(sectionOf(*record)))].records.push_back(record);
    return sections;
}

std::string_view ThemeSections::sectionOf(const ThemeElement& record)
{
    return record.section ? std::string_view(*record.section) : missingSectionName;
}

std::shared_ptr<ThemeElement> ThemeSections::elementAt(const SectionList& sections, int section, int row)
{
    if (section < 0 || static_cast<std::size_t>(section) >= sections.size())
        return nullptr;
    const auto& records = sections[static_cast<std::size_t>(section)].records;
    if (row < 0 || static_cast<std::size_t>(row) >= records.size())
        return nullptr;
    return records[static_cast<std::size_t>(row)];
}

}
