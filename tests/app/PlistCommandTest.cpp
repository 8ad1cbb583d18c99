/*
 * Runs the command that prints a theme as a property list inside the test process, captures its
 * standard output and parses it back, so the assertions compare values and not XML text. The
 * fixture points the paths at a temporary device root and the shipped resources, then loads the
 * catalogue records the output is compared with. The paths have to be configured first, because
 * the catalogue file is found through them. One test prints from a root without a saved theme, the
 * other writes an Info.plist under the root before it runs the command.
 */
#include "app/PlistCommand.h"

#include "model/ElementCatalogue.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "tests/support/Catalogue.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

using core::Value;

namespace {

// `tintwright plist` in-process, over the shipped catalogue and an empty device root.
class PlistCommandTest : public testing::Test {
protected:
    PlistCommandTest()
    {
        core::Paths::configure(root.path(), std::filesystem::path(TW_SOURCE_DIR) / "resources");
        records = testsupport::catalogueRecords(core::Paths::resourceFolder() / "initialDatasource.txt");
    }

    Value run()
    {
        // The capture ends before the first assertion, so that failure messages reach the terminal
        // and don't end up in the output to be parsed.
        testing::internal::CaptureStdout();
        int status = tintwright::printThemePropertyList();
        std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0);
        auto theme = core::PropertyList::fromBytes(output);
        EXPECT_TRUE(theme.ok() && theme->is_object()) << output;
        // Output that does not parse has already failed the expectation above; the caller then
        // goes on with an empty object.
        return theme.valueOr(Value::object());
    }

    testsupport::TemporaryFolder root;
    testsupport::LogCapture log;
    tintwright::ThemeElementList records;
};

TEST_F(PlistCommandTest, PrintsTheFixedEntriesOneEntryPerElementAndTheBalloonLists)
{
    auto theme = run();
    // With an empty catalogue the loop below would pass without checking anything.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(theme["name"], "Tintwright");
    EXPECT_EQ(theme["theme-version"], "2");
    EXPECT_EQ(theme["description"], "");
    EXPECT_EQ(theme["retina"], false);
    for (const auto& record : records) {
        const auto& key = record->key;
        // A record that is neither an option nor coloured has no value compared here, but it still
        // counts in the size check below.
        if (record->isOptionElement()) {
            EXPECT_EQ(theme[key], record->value) << key;
        } else if (record->color) {
            EXPECT_EQ(theme[key], *record->color) << key;
        }
    }
    for (const char* list : { "green-balloon-colors", "blue-balloon-colors", "gray-balloon-colors" }) {
        ASSERT_TRUE(theme.contains(list)) << list;
        // The expected pair is built from the printed theme's own _1 and _2 entries, in that
        // order, which ties each list to its single colours.
        EXPECT_EQ(theme[list], Value::array({ theme[std::string(list) + "_1"], theme[std::string(list) + "_2"] })) << list;
    }
    // Four fixed entries, one for each record and three balloon lists: a catalogue of 40 records
    // would give 47.
    EXPECT_EQ(theme.size(), 4 + records.size() + 3);
    // The path is the first line logged, although this test never creates that file.
    EXPECT_EQ(log.lines().at(0), "path: " + (root / "var/mobile/Documents/Tintwright/Info.plist").string());
}

TEST_F(PlistCommandTest, ShowsTheSavedValuesRestored)
{
    // The same place under the device root that the first test expects in the log.
    auto saved = root / "var" / "mobile" / "Documents" / "Tintwright" / "Info.plist";
    std::filesystem::create_directories(saved.parent_path());
    ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(saved, Value { { "green-balloon-colors_1", "#3366CCFF" },
        { "gray-balloon-colors_2", "" }, { "message-font-size", 20 }, { "show-contact-photos", false } })));

    auto theme = run();
    EXPECT_EQ(theme["green-balloon-colors_1"], "#3366CCFF");
    EXPECT_EQ(theme["green-balloon-colors"][0], "#3366CCFF");
    EXPECT_EQ(theme["gray-balloon-colors_2"], "");
    // A list can be shorter than two: the gray one holds a single colour here, while its _2 entry
    // is still printed under its own key.
    EXPECT_EQ(theme["gray-balloon-colors"].size(), 1u);
    EXPECT_EQ(theme["message-font-size"], 20);
    EXPECT_EQ(theme["show-contact-photos"], false);
}

}
