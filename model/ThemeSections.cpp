#include "model/ThemeSections.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace tintwright {

namespace {

unsigned char foldCase(char c)
{
    auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

int compareFolded(std::string_view a, std::string_view b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return foldCase(a[i]) < foldCase(b[i]) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}

SectionTable ThemeSections::build(const ThemeElementList& tableSource)
{
    SectionTable sections;
    for (const auto& record : tableSource) {
        std::string name;
        if (record->section.is_string()) {
            name = record->section.get<std::string>();
        } else {
            name = missingSectionName;
            core::log("MISSING SECTION: {}", record->name.is_string() ? record->name.get<std::string>()
                                                                  : record->name.dump(-1, ' ', false, core::Value::error_handler_t::replace));
        }
        sections[name].push_back(record);
    }
    return sections;
}

bool ThemeSections::showsBefore(std::string_view a, std::string_view b)
{
    int folded = compareFolded(a, b);
    return folded != 0 ? folded < 0 : a < b;
}

std::vector<std::string> ThemeSections::sortedNames(const SectionTable& sections)
{
    std::vector<std::string> names;
    names.reserve(sections.size());
    for (const auto& [name, records] : sections)
        names.push_back(name);
    std::sort(names.begin(), names.end(), showsBefore);
    return names;
}

const ThemeElementList& ThemeSections::elementsInSection(const SectionTable& sections, int section)
{
    static const ThemeElementList none;
    auto names = sortedNames(sections);
    if (section < 0 || static_cast<std::size_t>(section) >= names.size())
        return none;
    return sections.at(names[static_cast<std::size_t>(section)]);
}

std::shared_ptr<ThemeElement> ThemeSections::elementAt(const SectionTable& sections, int section, int row)
{
    const auto& records = elementsInSection(sections, section);
    if (row < 0 || static_cast<std::size_t>(row) >= records.size())
        return nullptr;
    return records[static_cast<std::size_t>(row)];
}

}
