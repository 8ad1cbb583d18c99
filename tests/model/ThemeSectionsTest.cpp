/*
 * Checks how a flat list of theme records is grouped into named sections and how a section and row
 * number lead back to a record. Each test builds a small catalogue, passes it to build, and then
 * reads the sections directly or through elementAt. The sections share the catalogue's records
 * instead of copying them, so several checks compare record identity, not content.
 */
#include "model/ThemeSections.h"

#include "tests/model/Records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using tintwright::ThemeSections;

namespace {

// Keeps order and repeats, so comparing the result also catches a name that was split over two
// sections.
std::vector<std::string> namesOf(const tintwright::SectionList& sections)
{
    std::vector<std::string> names;
    for (const auto& section : sections)
        names.push_back(section.name);
    return names;
}

TEST(ThemeSectionsTest, SectionNamesAreCaseSensitiveAndListsKeepCatalogueOrder)
{
    auto a = testsupport::colourElement("a", "#FFF", "Alerts");
    auto b = testsupport::colourElement("b", "#FFF", "alerts");
    auto c = testsupport::colourElement("c", "#FFF", "Alerts");
    auto sections = ThemeSections::build({ a, b, c });
    ASSERT_EQ(namesOf(sections), (std::vector<std::string> { "Alerts", "alerts" }));
    EXPECT_EQ(sections[0].records, (tintwright::ThemeElementList { a, c }));
    EXPECT_EQ(sections[1].records, (tintwright::ThemeElementList { b }));
}

TEST(ThemeSectionsTest, ListsHoldTheSameRecordsEachExactlyOnce)
{
    tintwright::ThemeElementList tableSource;
    for (int i = 0; i < 12; ++i) {
        // Indices 3, 7 and 11 get the missing-section name; the rest cycle through A, B and C.
        // That makes four sections of three records each, such as A with 0, 6 and 9, so section 1,
        // row 2 used below exists however the sections are ordered.
        std::string section = i % 4 == 3 ? std::string(ThemeSections::missingSectionName) : std::string(1, static_cast<char>('A' + i % 3));
        tableSource.push_back(testsupport::colourElement("key" + std::to_string(i), "#FFFFFFFF", section));
    }
    auto sections = ThemeSections::build(tableSource);

    // A multiset of addresses: a plain set would hide a record filed twice.
    std::multiset<const tintwright::ThemeElement*> filed;
    for (const auto& section : sections) {
        for (const auto& record : section.records) {
            filed.insert(record.get());
            EXPECT_EQ(ThemeSections::sectionOf(*record), section.name);
        }
    }
    std::multiset<const tintwright::ThemeElement*> all;
    for (const auto& record : tableSource)
        all.insert(record.get());
    EXPECT_EQ(filed, all);

    // An edit through the sectioned container is the edit of the record in the flat one.
    ThemeSections::elementAt(sections, 1, 2)->color = "#3366CCFF";
    EXPECT_EQ(std::count_if(tableSource.begin(), tableSource.end(),
                  [](const auto& record) { return record->color == "#3366CCFF"; }),
        1);
}

TEST(ThemeSectionsTest, AnEmptyCatalogueHasNoSections)
{
    EXPECT_TRUE(ThemeSections::build({}).empty());
    EXPECT_EQ(ThemeSections::elementAt({}, 0, 0), nullptr);
}

TEST(RowAddressingTest, SectionsAreNumberedInShowingOrderNotCatalogueOrder)
{
    auto colorsRow = testsupport::colourElement("c", "#FFF", "Colors");
    auto alertsRow0 = testsupport::colourElement("a0", "#FFF", "Alerts");
    auto bubblesRow = testsupport::colourElement("b", "#FFF", "bubbles");
    auto alertsRow1 = testsupport::colourElement("a1", "#FFF", "Alerts");
    auto sections = ThemeSections::build({ colorsRow, alertsRow0, bubblesRow, alertsRow1 });

    // Plain byte order would put "bubbles" last, because lower-case letters follow upper-case
    // ones.
    EXPECT_EQ(namesOf(sections), (std::vector<std::string> { "Alerts", "bubbles", "Colors" }));
    struct Position {
        int section;
        int row;
        std::shared_ptr<tintwright::ThemeElement> record;
    };
    // The null cases lie just outside the bounds: row 2 of the two Alerts rows, section 3 of
    // three, and -1 for either index.
    for (const auto& position : { Position { 0, 0, alertsRow0 }, Position { 0, 1, alertsRow1 }, Position { 1, 0, bubblesRow },
             Position { 2, 0, colorsRow }, Position { 0, 2, nullptr }, Position { 3, 0, nullptr },
             Position { -1, 0, nullptr }, Position { 0, -1, nullptr } })
        EXPECT_EQ(ThemeSections::elementAt(sections, position.section, position.row), position.record)
            << position.section << ", " << position.row;
}

}
