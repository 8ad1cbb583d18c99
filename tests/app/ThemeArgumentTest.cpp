// The theme `preview --theme` and `check --theme` look at: a theme made elsewhere shows its balloons in the
// colours of the lists the phone reads.

#include "app/ThemeArgument.h"

#include "platform/core/PropertyList.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using core::Value;
using testing::HasSubstr;
using tintwright::ThemeArgument;

// White text on the sent balloon, whose list says white and whose two keys say black.
const Value whiteOnWhite { { "green-balloon-colors", Value::array({ "#FFFFFFFF", "#FFFFFFFF" }) },
    { "green-balloon-colors_1", "#000000FF" }, { "green-balloon-colors_2", "#000000FF" }, { "green-balloon-text-color", "#FFFFFFFF" } };

TEST(ThemeArgument, TheBalloonListsOfAThemeAtAPathWinAndSaySo)
{
    testsupport::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Theme");
    ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(folder / "Theme/Info.plist", whiteOnWhite)));
    testsupport::LogCapture log;
    auto loaded = ThemeArgument::load(folder / "Theme");
    ASSERT_TRUE(testsupport::succeeded(loaded));
    EXPECT_EQ((*loaded)["green-balloon-colors_1"], "#FFFFFFFF");
    EXPECT_EQ((*loaded)["green-balloon-colors_2"], "#FFFFFFFF");
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back(),
        fmt::format("Balloon colours taken from green-balloon-colors in {}, which the phone reads", (folder / "Theme/Info.plist").string()));

    // check draws the text pair from them.
    auto outcome = testsupport::runShellCommand(fmt::format("'{}' check --theme Theme --device-root device", TW_PROGRAM), folder.path());
    EXPECT_EQ(outcome.status, 1) << outcome.standardError;
    EXPECT_THAT(outcome.standardOutput,
        HasSubstr("sent-sms-balloon: green-balloon-text-color on green-balloon-colors_1 + green-balloon-colors_2  1.00  fail"));
    EXPECT_THAT(outcome.standardError, HasSubstr("Balloon colours taken from green-balloon-colors"));
}

}
