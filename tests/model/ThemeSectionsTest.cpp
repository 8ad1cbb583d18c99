#include "model/ThemeSections.h"

#include "tests/model/Records.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using tintwright::ThemeSections;

namespace {

TEST(ThemeSectionsTest, SectionNamesAreCaseSensitiveAndListsKeepCatalogueOrder)
{
    auto a = testsupport::colourElement("a", "#FFF", "Alerts");
    auto b = testsupport::colourElement("b", "#FFF", "alerts");
    auto c = testsupport::colourElement("c", "#FFF", "Alerts");
    auto sections = ThemeSections::build({ a, b, c });
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections["Alerts"], (tintwright::ThemeElementList { a, c }));
    EXPECT_EQ(sections["alerts"], (tintwright::ThemeElementList { b }));
}

TEST(ThemeSectionsTest, RecordsWithoutASectionGoUnderMissingSectionAndAreLogged)
{
    auto first = testsupport::colourElement("k1", "#FFF", nullptr, "First Orphan");
    auto filed = testsupport::colourElement("k2", "#FFF", "Colors", "Filed");
    auto second = testsupport::colourElement("k3", "#FFF", nullptr, "Second Orphan");
    testsupport::LogCapture log;
    auto sections = ThemeSections::build({ first, filed, second });

    EXPECT_EQ(sections["MISSING SECTION"], (tintwright::ThemeElementList { first, second }));
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "MISSING SECTION: First Orphan", "MISSING SECTION: Second Orphan" }));
    EXPECT_TRUE(first->section.is_null());
    EXPECT_TRUE(second->section.is_null());
}

TEST(ThemeSectionsTest, ListsHoldTheSameRecordsEachExactlyOnce)
{
    tintwright::ThemeElementList tableSource;
    for (int i = 0; i < 12; ++i) {
        core::Value section = i % 4 == 3 ? core::Value() : core::Value(std::string(1, static_cast<char>('A' + i % 3)));
        tableSource.push_back(testsupport::colourElement("key" + std::to_string(i), "#FFFFFFFF", section));
    }
    testsupport::LogCapture quiet;
    auto sections = ThemeSections::build(tableSource);

    std::multiset<const tintwright::ThemeElement*> filed;
    for (const auto& [name, records] : sections) {
        for (const auto& record : records)
            filed.insert(record.get());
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
    EXPECT_TRUE(ThemeSections::sortedNames({}).empty());
    EXPECT_EQ(ThemeSections::elementAt({}, 0, 0), nullptr);
}

struct OrderCase {
    const char* before;
    const char* after;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << '"' << c.before << "\" before \"" << c.after << '"';
}

class SectionOrderTest : public testing::TestWithParam<OrderCase> { };

TEST_P(SectionOrderTest, ShowsCaseInsensitivelyWithExactTiesBroken)
{
    EXPECT_TRUE(ThemeSections::showsBefore(GetParam().before, GetParam().after));
    EXPECT_FALSE(ThemeSections::showsBefore(GetParam().after, GetParam().before));
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionOrderTest,
    testing::Values(OrderCase { "Alerts", "bubbles" }, OrderCase { "bubbles", "Colors" },
        OrderCase { "Alerts", "alerts" }, OrderCase { "Balloon Text", "Balloons" },
        OrderCase { "balloon", "Balloon Text" }, OrderCase { "Conversation", "MISSING SECTION" },
        OrderCase { "MISSING SECTION", "options" }, OrderCase { "[brackets]", "Zebra" },
        OrderCase { "", "a" }));

TEST(SectionOrderTest, NoNameShowsBeforeItself)
{
    for (const char* name : { "", "Alerts", "alerts", "MISSING SECTION" })
        EXPECT_FALSE(ThemeSections::showsBefore(name, name)) << name;
}

TEST(RowAddressingTest, SectionsAreNumberedInShowingOrderNotStorageOrder)
{
    auto colorsRow = testsupport::colourElement("c", "#FFF", "Colors");
    auto alertsRow0 = testsupport::colourElement("a0", "#FFF", "Alerts");
    auto bubblesRow = testsupport::colourElement("b", "#FFF", "bubbles");
    auto alertsRow1 = testsupport::colourElement("a1", "#FFF", "Alerts");
    auto sections = ThemeSections::build({ colorsRow, alertsRow0, bubblesRow, alertsRow1 });

    EXPECT_EQ(ThemeSections::sortedNames(sections), (std::vector<std::string> { "Alerts", "bubbles", "Colors" }));
    struct Position {
        int section;
        int row;
        std::shared_ptr<tintwright::ThemeElement> record;
    };
    for (const auto& position : { Position { 0, 0, alertsRow0 }, Position { 0, 1, alertsRow1 }, Position { 1, 0, bubblesRow },
             Position { 2, 0, colorsRow }, Position { 0, 2, nullptr }, Position { 3, 0, nullptr },
             Position { -1, 0, nullptr }, Position { 0, -1, nullptr } })
        EXPECT_EQ(ThemeSections::elementAt(sections, position.section, position.row), position.record)
            << position.section << ", " << position.row;

    EXPECT_EQ(ThemeSections::elementsInSection(sections, 1), (tintwright::ThemeElementList { bubblesRow }));
    EXPECT_TRUE(ThemeSections::elementsInSection(sections, 3).empty());
}

}
