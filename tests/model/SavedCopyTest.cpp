#include "model/SavedCopy.h"

#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "tests/model/Records.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>

using core::Value;
using tintwright::SavedCopy;

namespace {

const Value shapeOptions { { "Rounded", "rounded" }, { "Square", "square" } };

// Which catalogue element the saved value is stored under.
enum class Under { Colour, Option, OptionWithNullValue };

struct RestoreCase {
    const char* label;
    Under under;
    Value saved;
    Value expectedColor;
    Value expectedValue;
};

void PrintTo(const RestoreCase& c, std::ostream* out)
{
    *out << c.label;
}

class RestoreTest : public testing::TestWithParam<RestoreCase> { };

TEST_P(RestoreTest, OverlaysOnlyTheFieldTheRulesPick)
{
    const auto& c = GetParam();
    auto colour = testsupport::colourElement("list-background-image", "#000000FF");
    auto option = testsupport::optionElement("message-font-size", Value { { "Small", 14 }, { "Large", 18 } }, 1);
    // An option element whose catalogue "value" is null: its saved value lands in "color".
    auto optionWithoutValue = testsupport::optionElement("balloon-style", shapeOptions, nullptr);
    optionWithoutValue->color = "#123456FF";
    tintwright::ThemeElementList records { colour, option, optionWithoutValue };

    auto& target = c.under == Under::Colour ? colour : c.under == Under::Option ? option : optionWithoutValue;
    Value before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = Value { { "color", records[i]->color }, { "value", records[i]->value } };

    SavedCopy::restore(records, Value { { target->key.get<std::string>(), c.saved } });

    EXPECT_EQ(target->color, c.expectedColor);
    EXPECT_EQ(target->value, c.expectedValue);
    EXPECT_EQ(target->color.type(), c.expectedColor.type());
    EXPECT_EQ(target->value.type(), c.expectedValue.type());
    for (int i = 0; i < 3; ++i) {
        if (records[i] != target) {
            EXPECT_EQ((Value { { "color", records[i]->color }, { "value", records[i]->value } }), before[i]);
        }
    }
}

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
        RestoreCase { "number option", Under::Option, 2, nullptr, 2 },
        RestoreCase { "real option", Under::Option, 0.5, nullptr, 0.5 },
        RestoreCase { "text option", Under::Option, "x", nullptr, "x" },
        RestoreCase { "boolean option", Under::Option, false, nullptr, false },
        RestoreCase { "list option", Under::Option, Value::array({ 1, 2 }), nullptr, Value::array({ 1, 2 }) },
        RestoreCase { "option text (null)", Under::Option, "(null)", nullptr, 1 },
        RestoreCase { "option text null", Under::Option, "null", nullptr, 1 },
        RestoreCase { "option empty text is used", Under::Option, "", nullptr, "" },
        RestoreCase { "saved option lands in color when the catalogue value is null", Under::OptionWithNullValue,
            "#ABCDEFFF", "#ABCDEFFF", nullptr }), testsupport::LabelName());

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
    core::Paths::configure(folder.path(), folder / "resources");
    EXPECT_EQ(SavedCopy::defaultPath(), folder / "var" / "mobile" / "Documents" / "Tintwright" / "Info.plist");
}

TEST(SavedCopyTest, ReadsADictionaryAndNothingElse)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Tintwright" / "Info.plist";
    EXPECT_FALSE(SavedCopy::read(path));

    std::filesystem::create_directories(path.parent_path());
    ASSERT_FALSE(core::PropertyList::writeFile(path, Value { { "list-background-image", "#112233FF" } }));
    EXPECT_EQ(SavedCopy::read(path), (Value { { "list-background-image", "#112233FF" } }));

    ASSERT_FALSE(core::PropertyList::writeFile(path, Value::array({ "#112233FF" })));
    EXPECT_FALSE(SavedCopy::read(path));
    testsupport::writeBytes(path, "not a property list");
    EXPECT_FALSE(SavedCopy::read(path));
}

}
