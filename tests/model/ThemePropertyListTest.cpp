/*
 * Checks both directions between element records and the dictionary written as a theme. Building
 * lays the elements' entries over the fixed ones and adds a list for each balloon colour whose
 * "_1" and "_2" keys hold something; taking the lists goes back, changing the dictionary in place
 * so that those two keys follow a list that differs. The last test joins the two: what a build
 * gives must leave nothing to take. Records are made by hand, so no catalogue or configured folder
 * is needed, and just the round trip touches the disk.
 */
#include "model/ThemePropertyList.h"

#include "platform/core/PropertyList.h"
#include "tests/model/Records.h"
#include "tests/support/CaseNames.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>

using core::Value;
using testsupport::colourElement;
using testsupport::optionElement;
using tintwright::ThemePropertyList;

namespace {

// The base handed to build() throughout. It is const, so no test can change what another one
// starts from.
const Value fixed = ThemePropertyList::fixedEntries();

TEST(ThemePropertyListTest, TheFixedEntriesAreExactlyFour)
{
    EXPECT_EQ(fixed, (Value { { "name", "Tintwright" }, { "theme-version", "2" }, { "description", "" }, { "retina", false } }));
    // The version is the text "2", not a number, and its kind matters as much as its value: the
    // round trip below checks it again after reading a file.
    EXPECT_TRUE(fixed["theme-version"].is_string());
    EXPECT_TRUE(fixed["retina"].is_boolean());
}

// Shows the difference between an empty and a missing colour. Green 2 is "" and is written as "",
// but stays out of the green list; blue 1 is missing, so its key is not written at all. Gray has
// neither colour and gets no key and no list. Eight records thus give five entries, which with
// four fixed ones and two lists make eleven.
TEST(ThemePropertyListTest, TheWorkedExample)
{
    tintwright::ThemeElementList records {
        colourElement("green-balloon-colors_1", "#00FF00FF"),
        colourElement("green-balloon-colors_2", ""),
        colourElement("blue-balloon-colors_1", std::nullopt),
        colourElement("blue-balloon-colors_2", "#0000FFFF"),
        colourElement("gray-balloon-colors_1", std::nullopt),
        colourElement("gray-balloon-colors_2", std::nullopt),
        colourElement("list-background-image", "#000000FF"),
        colourElement("unread-indicator-image", "#FF0000FF"),
    };
    EXPECT_EQ(ThemePropertyList::build(fixed, records), (Value {
        { "name", "Tintwright" }, { "theme-version", "2" }, { "description", "" }, { "retina", false },
        { "green-balloon-colors_1", "#00FF00FF" }, { "green-balloon-colors_2", "" },
        { "blue-balloon-colors_2", "#0000FFFF" }, { "list-background-image", "#000000FF" },
        { "unread-indicator-image", "#FF0000FF" },
        { "green-balloon-colors", Value::array({ "#00FF00FF" }) },
        { "blue-balloon-colors", Value::array({ "#0000FFFF" }) },
    }));
}

// What an option record holds, and what must stand under its key in the theme.
struct OptionCase {
    const char* label;
    Value value;
    Value written;
};

void PrintTo(const OptionCase& c, std::ostream* out)
{
    *out << c.label;
}

class OptionEntryTest : public testing::TestWithParam<OptionCase> { };

TEST_P(OptionEntryTest, IsTheValueInItsOwnKind)
{
    // The options offer just 14, while the cases use values such as 3 and "rounded": a value is
    // written as it is, without being looked up among the options.
    auto option = optionElement("message-font-size", Value { { "Small", 14 } }, GetParam().value);
    option->color = "#FF0000FF"; // never written for an option element
    auto theme = ThemePropertyList::build(fixed, { option });
    EXPECT_EQ(theme["message-font-size"], GetParam().written);
    // Equality alone might accept a number of another kind, so the type is compared as well.
    EXPECT_EQ(theme["message-font-size"].type(), GetParam().written.type());
    // Exactly one entry more than the fixed ones, so the colour set above has not slipped in under
    // some other key.
    EXPECT_EQ(theme.size(), fixed.size() + 1);
}

// A null value becomes the text "0", not the number 0. In the written theme an unset option
// therefore looks the same as one set to the text "0", which the sixth case pins.
INSTANTIATE_TEST_SUITE_P(Kinds, OptionEntryTest,
    testing::Values(OptionCase { "null is the text zero", nullptr, "0" },
        OptionCase { "integer", 3, 3 },
        OptionCase { "real", 0.35, 0.35 },
        OptionCase { "boolean", true, true },
        OptionCase { "text", "rounded", "rounded" },
        OptionCase { "text zero", "0", "0" },
        OptionCase { "list", Value::array({ 1, "a" }), Value::array({ 1, "a" }) },
        OptionCase { "dictionary", Value { { "size", 2 } }, Value { { "size", 2 } } }), testsupport::LabelName());

TEST(ThemePropertyListTest, AColourElementsValueIsNeverWritten)
{
    // The value 7 must not stand in for the missing colour: without a colour the key stays out
    // altogether.
    auto withoutColour = colourElement("timestamp-text-color", std::nullopt);
    withoutColour->value = 7;
    auto withColour = colourElement("send-button-color", "#1A7CF0FF");
    withColour->value = "ignored";
    auto theme = ThemePropertyList::build(fixed, { withoutColour, withColour });
    EXPECT_FALSE(theme.contains("timestamp-text-color"));
    EXPECT_EQ(theme["send-button-color"], "#1A7CF0FF");
}

// The colours under "_1" and "_2", and the list expected from them. No list here means that the
// theme must lack the list's key, not that it holds an empty list.
struct BalloonCase {
    std::optional<std::string> first;
    std::optional<std::string> second;
    std::optional<Value> list;
};

// An empty colour prints as nothing and a missing one as null, so " then #222222FF" and "null then
// #222222FF" remain distinct cases in the output.
void PrintTo(const BalloonCase& c, std::ostream* out)
{
    *out << c.first.value_or("null") << " then " << c.second.value_or("null");
}

class BalloonListTest : public testing::TestWithParam<BalloonCase> { };

TEST_P(BalloonListTest, HoldsTheNonEmptyColoursFirstKeyFirst)
{
    const auto& c = GetParam();
    for (const char* colour : { "green", "blue", "gray" }) {
        std::string prefix = std::string(colour) + "-balloon-colors";
        // The second key's record is passed first on purpose: the order of the list has to come
        // from the keys, not from the order of the records.
        auto theme = ThemePropertyList::build(fixed, { colourElement(prefix + "_2", c.second), colourElement(prefix + "_1", c.first) });
        // Absence is asked for with contains(), because indexing a dictionary that is not const
        // would add the key being looked for.
        if (c.list)
            EXPECT_EQ(theme[prefix], *c.list) << prefix;
        else
            EXPECT_FALSE(theme.contains(prefix)) << prefix;
    }
}

// Missing and empty colours count alike for the list: either one as the first leaves a list of
// just the second, and two of them give no list.
INSTANTIATE_TEST_SUITE_P(Pairs, BalloonListTest,
    testing::Values(BalloonCase { "#111111FF", "#222222FF", Value::array({ "#111111FF", "#222222FF" }) },
        BalloonCase { "#111111FF", "", Value::array({ "#111111FF" }) },
        BalloonCase { std::nullopt, "#222222FF", Value::array({ "#222222FF" }) },
        BalloonCase { "", "#222222FF", Value::array({ "#222222FF" }) },
        BalloonCase { "", "", std::nullopt },
        BalloonCase { std::nullopt, std::nullopt, std::nullopt }));

// An option record may sit under a balloon key. Its number 5 is written under that key as usual,
// but the list takes texts only and so holds just the second colour.
TEST(ThemePropertyListTest, ANonTextUnderABalloonKeyCountsAsEmpty)
{
    auto theme = ThemePropertyList::build(fixed,
        { optionElement("green-balloon-colors_1", Value { { "Five", 5 } }, 5), colourElement("green-balloon-colors_2", "#222222FF") });
    EXPECT_EQ(theme["green-balloon-colors_1"], 5);
    EXPECT_EQ(theme["green-balloon-colors"], Value::array({ "#222222FF" }));
}

// An element whose key equals a fixed one replaces that entry: "name" turns from "Tintwright" into
// the colour. Fixed entries that no element names, such as the version, stay as they were.
TEST(ThemePropertyListTest, ElementEntriesComeAfterTheFixedOnes)
{
    auto theme = ThemePropertyList::build(fixed, { colourElement("name", "#123456FF"), optionElement("retina", Value { { "Yes", true } }, true) });
    EXPECT_EQ(theme["name"], "#123456FF");
    EXPECT_EQ(theme["retina"], true);
    EXPECT_EQ(theme["theme-version"], "2");
}

TEST(ThemePropertyListTest, LaterRecordsOverwriteEarlierOnesUnderTheSameKey)
{
    auto theme = ThemePropertyList::build(fixed, { colourElement("k", "#111111FF"), colourElement("k", "#222222FF") });
    EXPECT_EQ(theme["k"], "#222222FF");
}

TEST(ThemePropertyListTest, BuildingChangesNothingAndRepeats)
{
    // Includes a null option and a missing colour, the two inputs that build() treats specially.
    // The "0" written for the null must not find its way back into the record.
    tintwright::ThemeElementList records { colourElement("green-balloon-colors_1", "#00FF00FF"),
        optionElement("message-font-size", Value { { "Small", 14 } }, nullptr), colourElement("gone", std::nullopt) };
    Value predefinedDict = fixed;
    // Holds copies of the elements, not the shared pointers; otherwise the comparison below would
    // set each record against itself.
    std::vector<tintwright::ThemeElement> before;
    for (const auto& record : records)
        before.push_back(*record);

    auto first = ThemePropertyList::build(predefinedDict, records);
    auto second = ThemePropertyList::build(predefinedDict, records);
    EXPECT_EQ(first, second);
    EXPECT_EQ(predefinedDict, fixed);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i]->color, before[i].color);
        EXPECT_EQ(records[i]->value, before[i].value);
    }
}

// Covers text, integer, real, boolean and list. The null balloon style goes into the file as the
// text "0", so it has to come back as text.
TEST(ThemePropertyListTest, SurvivesAFileRoundTripWithItsKinds)
{
    tintwright::ThemeElementList records { colourElement("green-balloon-colors_1", "#00FF00FF"),
        colourElement("green-balloon-colors_2", "#008800FF"), colourElement("list-background-image", ""),
        optionElement("balloon-style", Value { { "Rounded", "rounded" } }, nullptr),
        optionElement("message-font-size", Value { { "Large", 18 } }, 18),
        optionElement("balloon-shadow", Value { { "Soft", 0.35 } }, 0.35),
        optionElement("show-contact-photos", Value { { "Show", true } }, true) };
    auto theme = ThemePropertyList::build(fixed, records);

    testsupport::TemporaryFolder folder;
    ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(folder / "Info.plist", theme)));
    auto back = core::PropertyList::readDictionaryFile(folder / "Info.plist");
    // Stops the test here if reading failed, as the lines below dereference the result.
    ASSERT_TRUE(testsupport::succeeded(back));
    EXPECT_EQ(*back, theme);
    // The kinds are asked for one by one because numbers of different kinds may compare equal, so
    // the equality above would not notice 18 coming back as a real.
    EXPECT_TRUE((*back)["theme-version"].is_string());
    EXPECT_TRUE((*back)["retina"].is_boolean());
    EXPECT_TRUE((*back)["balloon-style"].is_string());
    EXPECT_TRUE((*back)["message-font-size"].is_number_integer());
    EXPECT_TRUE((*back)["balloon-shadow"].is_number_float());
    EXPECT_TRUE((*back)["show-contact-photos"].is_boolean());
    EXPECT_EQ((*back)["green-balloon-colors"], Value::array({ "#00FF00FF", "#008800FF" }));
}

}

namespace {

// A theme before and after its lists are taken. The cases use the green list only, so a bool is
// enough to say what must be reported.
struct TakenListCase {
    const char* label;
    Value theme;
    Value expected;   // the theme once the lists are taken
    bool taken;       // whether green-balloon-colors is reported
};

void PrintTo(const TakenListCase& c, std::ostream* out)
{
    *out << c.label;
}

class BalloonListsTakenTest : public testing::TestWithParam<TakenListCase> { };

TEST_P(BalloonListsTakenTest, TheListWinsWhereItDiffers)
{
    // A copy, as takeBalloonLists() changes the dictionary it is given and the test parameter is
    // const.
    auto theme = GetParam().theme;
    auto taken = ThemePropertyList::takeBalloonLists(theme);
    // Compares the whole dictionary: the list itself has to stay beside the keys filled from it.
    EXPECT_EQ(theme, GetParam().expected) << theme.dump();
    EXPECT_EQ(taken, GetParam().taken ? std::vector<std::string> { "green-balloon-colors" } : std::vector<std::string> {});
}

// Position 0 in a list belongs to "_1" and position 1 to "_2".
const Value pair = Value::array({ "#111111FF", "#222222FF" });

// A list counts as differing when it is not what the non-empty keys would give. With "#333333FF"
// listed and "#999999FF" under "_1", the list wins: "_1" takes its colour and "_2" becomes "".
// With "#222222FF" listed, "_1" empty and "_2" holding that colour, the two agree, so the colour
// must not move to "_1". Lists of three, lists holding a number and plain texts leave the theme
// untouched and unreported.
INSTANTIATE_TEST_SUITE_P(Themes, BalloonListsTakenTest,
    testing::Values(
        TakenListCase { "only the list", Value { { "green-balloon-colors", pair } },
            Value { { "green-balloon-colors", pair }, { "green-balloon-colors_1", "#111111FF" }, { "green-balloon-colors_2", "#222222FF" } }, true },
        TakenListCase { "keys that disagree",
            Value { { "green-balloon-colors", pair }, { "green-balloon-colors_1", "#999999FF" }, { "green-balloon-colors_2", "#222222FF" } },
            Value { { "green-balloon-colors", pair }, { "green-balloon-colors_1", "#111111FF" }, { "green-balloon-colors_2", "#222222FF" } }, true },
        TakenListCase { "a list of one colour", Value { { "green-balloon-colors", Value::array({ "#333333FF" }) }, { "green-balloon-colors_1", "#999999FF" } },
            Value { { "green-balloon-colors", Value::array({ "#333333FF" }) }, { "green-balloon-colors_1", "#333333FF" }, { "green-balloon-colors_2", "" } }, true },
        TakenListCase { "keys that agree",
            Value { { "green-balloon-colors", pair }, { "green-balloon-colors_1", "#111111FF" }, { "green-balloon-colors_2", "#222222FF" } },
            Value { { "green-balloon-colors", pair }, { "green-balloon-colors_1", "#111111FF" }, { "green-balloon-colors_2", "#222222FF" } }, false },
        TakenListCase { "one colour removed, as a save writes it",
            Value { { "green-balloon-colors", Value::array({ "#222222FF" }) }, { "green-balloon-colors_1", "" }, { "green-balloon-colors_2", "#222222FF" } },
            Value { { "green-balloon-colors", Value::array({ "#222222FF" }) }, { "green-balloon-colors_1", "" }, { "green-balloon-colors_2", "#222222FF" } }, false },
        TakenListCase { "a list of three is no balloon's", Value { { "green-balloon-colors", Value::array({ "#1", "#2", "#3" }) } },
            Value { { "green-balloon-colors", Value::array({ "#1", "#2", "#3" }) } }, false },
        TakenListCase { "a list holding a number", Value { { "green-balloon-colors", Value::array({ 1, "#2" }) } },
            Value { { "green-balloon-colors", Value::array({ 1, "#2" }) } }, false },
        TakenListCase { "a text instead of a list", Value { { "green-balloon-colors", "#111111FF" } },
            Value { { "green-balloon-colors", "#111111FF" } }, false }),
    testsupport::LabelName());

// Guards the agreement between the two methods: if build() wrote a list that takeBalloonLists()
// saw as different, reading back a saved theme could move colours between the keys.
TEST(ThemePropertyListTest, WhatASaveBuildsHasNoListToTake)
{
    // The fourth pair leaves "_1" out of the theme altogether; the missing key must count as empty
    // and must not be added. The last pair gives no list at all.
    for (const auto& [first, second] : std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> {
             { "#111111FF", "#222222FF" }, { "#111111FF", "" }, { "", "#222222FF" }, { std::nullopt, "#222222FF" }, { "", "" } }) {
        auto theme = ThemePropertyList::build(fixed, { colourElement("blue-balloon-colors_1", first), colourElement("blue-balloon-colors_2", second) });
        // Copied before the call, which may change theme in place, so the last check can show that
        // nothing moved.
        auto built = theme;
        EXPECT_TRUE(ThemePropertyList::takeBalloonLists(theme).empty()) << built.dump();
        EXPECT_EQ(theme, built);
    }
}

}
