/*
 * Follows the saved copy through its three operations. restore lays saved values over the
 * catalogue's records and changes them in place, read gives a dictionary, nothing, or a failure
 * with a reason, and moveAside renames a damaged file without overwriting an earlier one. The read
 * cases build each kind of bad file in a temporary folder, several of them by altering one valid
 * property list.
 */
#include "model/SavedCopy.h"

#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "tests/model/Records.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>

using core::Value;
using tintwright::SavedCopy;

namespace {

const Value shapeOptions { { "Rounded", "rounded" }, { "Square", "square" } };

// Which catalogue element the saved value is stored under.
enum class Under { Colour, Option, OptionWithNullValue };

// The expected fields describe the target after the restore. nullopt means that it has no color at
// all, which is not the same as an empty text.
struct RestoreCase {
    const char* label;
    Under under;
    Value saved;
    std::optional<std::string> expectedColor;
    Value expectedValue;
};

void PrintTo(const RestoreCase& c, std::ostream* out)
{
    *out << c.label;
}

class RestoreTest : public testing::TestWithParam<RestoreCase> { };

// Restores a single key into three records and checks both sides: the target has the expected
// fields, and the other two are exactly as before.
TEST_P(RestoreTest, OverlaysOnlyTheFieldTheRulesPick)
{
    const auto& c = GetParam();
    auto colour = testsupport::colourElement("list-background-image", "#000000FF");
    auto option = testsupport::optionElement("message-font-size", Value { { "Small", 14 }, { "Large", 18 } }, 1);
    // An option element whose catalogue "value" is null: its saved value lands in "color".
    auto optionWithoutValue = testsupport::optionElement("balloon-style", shapeOptions, nullptr);
    optionWithoutValue->color = "#123456FF";
    tintwright::ThemeElementList records { colour, option, optionWithoutValue };

    // A reference to one of the three shared pointers, which records holds as well. The changes
    // that restore makes to the element are therefore visible through target.
    auto& target = c.under == Under::Colour ? colour : c.under == Under::Option ? option : optionWithoutValue;
    // Snapshots as JSON, taken before the restore. Keeping the pointers would not do, as they
    // would show the changed elements.
    Value before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = testsupport::asJson(*records[i]);

    SavedCopy::restore(records, Value { { target->key, c.saved } });

    EXPECT_EQ(target->color, c.expectedColor);
    EXPECT_EQ(target->value, c.expectedValue);
    // Checked apart from the value, so that a whole number 2 that came back as a real 2.0 would
    // not pass.
    EXPECT_EQ(target->value.type(), c.expectedValue.type());
    for (int i = 0; i < 3; ++i) {
        if (records[i] != target) {
            EXPECT_EQ(testsupport::asJson(*records[i]), before[i]);
        }
    }
}

// A colour accepts only text, so numbers, lists and booleans leave the catalogue's colour alone,
// while an option takes them all. The texts (null) and null count as no value for both kinds, but
// only in that exact spelling: NULL is used as it stands. An empty text is a real value and
// replaces what was there.
INSTANTIATE_TEST_SUITE_P(Cases, RestoreTest,
    testing::Values(
        RestoreCase { "colour text", Under::Colour, "#112233FF", "#112233FF", nullptr },
        RestoreCase { "empty text removes the colour", Under::Colour, "", "", nullptr },
        RestoreCase { "any text", Under::Colour, "NULL", "NULL", nullptr },
        RestoreCase { "text (null)", Under::Colour, "(null)", "#000000FF", nullptr },
        RestoreCase { "text null", Under::Colour, "null", "#000000FF", nullptr },
        RestoreCase { "explicit null", Under::Colour, nullptr, "#000000FF", nullptr },
        RestoreCase { "number under a colour", Under::Colour, 5, "#000000FF", nullptr },
        RestoreCase { "list under a colour", Under::Colour, Value::array({ "#112233FF" }), "#000000FF", nullptr },
        RestoreCase { "boolean under a colour", Under::Colour, true, "#000000FF", nullptr },
        RestoreCase { "number option", Under::Option, 2, std::nullopt, 2 },
        RestoreCase { "real option", Under::Option, 0.5, std::nullopt, 0.5 },
        RestoreCase { "text option", Under::Option, "x", std::nullopt, "x" },
        RestoreCase { "boolean option", Under::Option, false, std::nullopt, false },
        RestoreCase { "list option", Under::Option, Value::array({ 1, 2 }), std::nullopt, Value::array({ 1, 2 }) },
        RestoreCase { "option text (null)", Under::Option, "(null)", std::nullopt, 1 },
        RestoreCase { "option text null", Under::Option, "null", std::nullopt, 1 },
        RestoreCase { "option empty text is used", Under::Option, "", std::nullopt, "" },
        RestoreCase { "saved option lands in color when the catalogue value is null", Under::OptionWithNullValue,
            "#ABCDEFFF", "#ABCDEFFF", nullptr }), testsupport::LabelName());

// Matching is by the full key. green-balloon-colors is only the start of a record's key and must
// not touch it, and the entries that a save adds for itself, such as name and retina, belong to no
// record.
TEST(SavedCopyTest, EntriesUnderOtherKeysChangeNoRecord)
{
    auto colour = testsupport::colourElement("green-balloon-colors_1", "#00FF00FF");
    auto option = testsupport::optionElement("balloon-style", shapeOptions, "rounded");
    SavedCopy::restore({ colour, option }, Value {
        { "name", "Tintwright" }, { "retina", false }, { "theme-version", "2" },
        { "green-balloon-colors", Value::array({ "#FF0000FF" }) }, { "Balloon Shape", "square" } });
    EXPECT_EQ(colour->color, "#00FF00FF");
    EXPECT_EQ(option->value, "rounded");
}

TEST(SavedCopyTest, TheDefaultPathIsInTheDocumentsFolder)
{
    testsupport::TemporaryFolder folder;
    // Must come before defaultPath, which builds its answer from the configured folder.
    core::Paths::configure(folder.path(), folder / "resources");
    EXPECT_EQ(SavedCopy::defaultPath(), folder / "var" / "mobile" / "Documents" / "Tintwright" / "Info.plist");
}

// The function receives the path and creates whatever the case needs there, which allows for links
// and folders as well as files.
struct ReadCase {
    const char* label;
    std::function<void(const std::filesystem::path&)> make;
    std::string problem; // empty: nothing there at all
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.label;
}

class UnreadableSavedCopyTest : public testing::TestWithParam<ReadCase> { };

// A missing copy is normal and must not look like a damaged one: it gives a successful result with
// no dictionary in it. Each real problem gives a failure that carries the reason and the path.
TEST_P(UnreadableSavedCopyTest, GivesNoDictionaryAndSaysWhy)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Info.plist";
    GetParam().make(path);
    auto contents = SavedCopy::read(path);
    if (std::string(GetParam().problem).empty()) {
        ASSERT_TRUE(testsupport::succeeded(contents)) << "nothing there is no failure";
        EXPECT_FALSE(*contents);
    } else {
        ASSERT_FALSE(contents.ok());
        EXPECT_EQ(contents.failure().message(), GetParam().problem);
        EXPECT_EQ(contents.failure().path(), path);
    }
}

// Gives a small dictionary as XML made by the property list writer itself, so a case that alters
// it is refused for that one change and not for a slip in handwritten XML.
std::string validPropertyList()
{
    return *core::PropertyList::toXml(Value { { "list-background-image", "#112233FF" }, { "name", "Tintwright" } });
}

// A link that leads nowhere counts as nothing there, the same as no entry at all. The array case
// is a well-formed property list, so it shows that the kind of root is checked after the parse
// succeeds.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSavedCopyTest,
    testing::Values(ReadCase { "nothing there", [](const auto&) {}, "" },
        ReadCase { "dangling link", [](const auto& path) { std::filesystem::create_symlink(path.parent_path() / "nowhere", path); }, "" },
        ReadCase { "empty", [](const auto& path) { testsupport::writeBytes(path, ""); }, "the file is empty" },
        ReadCase { "cut short", [](const auto& path) {
            auto xml = validPropertyList();
            testsupport::writeBytes(path, xml.substr(0, xml.size() / 2)); }, "not a property list, or cut short" },
        ReadCase { "garbage", [](const auto& path) { testsupport::writeBytes(path, "\x01\x02 not a plist"); }, "not a property list, or cut short" },
        ReadCase { "array root", [](const auto& path) {
            ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(path, Value::array({ "#112233FF", 18 })))); }, "not a dictionary" },
        ReadCase { "a folder", [](const auto& path) { std::filesystem::create_directories(path / "inside"); }, "not a file" },
        ReadCase { "over 16 MiB", [](const auto& path) {
            // A valid dictionary, made too large by white space that no save writes.
            auto xml = validPropertyList();
            // The 6 is the length of <dict>, so the spaces go just inside the dictionary, where
            // they do not alter its contents. They alone fill the limit, and the XML around them
            // takes the file beyond it.
            xml.insert(xml.find("<dict>") + 6, std::string(SavedCopy::maxBytes, ' '));
            testsupport::writeBytes(path, xml); }, "larger than 16 MiB" }),
    testsupport::LabelName());

// The other side of the size case above: a file of exactly maxBytes is still accepted, so the
// limit itself is allowed.
TEST(SavedCopyTest, ReadsADictionaryUpTo16MiB)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Info.plist";
    auto xml = validPropertyList();
    // The padding is worked out from the size before the insert, which brings the total to
    // maxBytes exactly. The ASSERT below confirms it.
    xml.insert(xml.find("<dict>") + 6, std::string(SavedCopy::maxBytes - xml.size(), ' '));
    ASSERT_EQ(xml.size(), SavedCopy::maxBytes);
    testsupport::writeBytes(path, xml);
    auto contents = SavedCopy::read(path);
    ASSERT_TRUE(testsupport::succeeded(contents));
    EXPECT_EQ(*contents, (Value { { "list-background-image", "#112233FF" }, { "name", "Tintwright" } }));
}

// The first free name is used: .unreadable, then .unreadable.1, then .unreadable.2. Each round
// writes different bytes, so a copy that was replaced could be recognised by its contents.
TEST(SavedCopyTest, MovingAsideNeverReplacesAnEarlierUnreadableCopy)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Info.plist";
    std::vector<std::filesystem::path> expected { folder / "Info.plist.unreadable", folder / "Info.plist.unreadable.1",
        folder / "Info.plist.unreadable.2" };
    for (std::size_t round = 0; round < expected.size(); ++round) {
        testsupport::writeBytes(path, "damaged " + std::to_string(round));
        auto moved = SavedCopy::moveAside(path);
        ASSERT_TRUE(testsupport::succeeded(moved));
        EXPECT_EQ(*moved, expected[round]);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // Read only after all the moves are done, since a later move is what could overwrite an
    // earlier copy.
    for (std::size_t round = 0; round < expected.size(); ++round)
        EXPECT_EQ(testsupport::readBytes(expected[round]), "damaged " + std::to_string(round));

    // With no file to move the call fails with the system's own error code, and does not pass for
    // a success.
    auto missing = SavedCopy::moveAside(folder / "missing.plist");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().code(), std::errc::no_such_file_or_directory);
}

}
