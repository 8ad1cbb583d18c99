/*
 * Checks what happens to a saved copy that could not be read: recover tries to rename the file,
 * then reports where it now is in keptAt, an alert text and a log line. One test lets the rename
 * succeed and the other makes it fail, and in both the damaged bytes must still be on disk
 * afterwards.
 */
#include "model/SavedCopyRecovery.h"

#include "tests/support/FileBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <climits>

using tintwright::SavedCopyRecovery;
using tintwright::ThemeModel;

namespace {

TEST(SavedCopyRecoveryTest, MovesTheCopyAsideAndSaysWhereItIsAndWhereTheSettingsCameFrom)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "Info.plist";
    testsupport::writeBytes(path, "damaged");
    testsupport::LogCapture log;
    // The last member says whether the theme itself holds settings. With false, the message and
    // the log speak of defaults; the test below passes true and gets the other wording.
    auto recovery = SavedCopyRecovery::recover(ThemeModel::UnreadableSavedCopy { path, "not a dictionary", false });

    EXPECT_EQ(recovery.keptAt(), folder / "Info.plist.unreadable");
    EXPECT_EQ(testsupport::readBytes(recovery.keptAt()), "damaged");
    EXPECT_EQ(recovery.alertMessage(), "The settings you saved last could not be read (not a dictionary). The theme holds "
                                       "none either, so every element starts from its default. The unreadable file was kept as "
            + recovery.keptAt().string() + ".");
    EXPECT_EQ(log.lines(), std::vector<std::string> { "SAVED COPY UNREADABLE " + path.string() + " (not a dictionary): moved to "
                               + recovery.keptAt().string() + "; settings taken from the catalogue's defaults" });
}

// A path so long that the moved name cannot exist: the move fails whoever runs the test, even root.
TEST(SavedCopyRecoveryTest, ACopyThatCannotBeMovedIsReportedWhereItStillIs)
{
    testsupport::TemporaryFolder folder;
    std::filesystem::path deep = folder.path();
    // With a PATH_MAX of 4096 the folder path grows to 4078 characters, or one fewer. Adding
    // /Info.plist gives 4089, which fits, and .unreadable makes it 4100, which does not.
    const std::size_t length = PATH_MAX - 18; // Info.plist still fits below it, Info.plist.unreadable not
    // Each pass adds a separator and at most 200 letters, since a single folder name has a limit
    // of its own. The min keeps the last name from overshooting the length.
    while (deep.string().size() + 1 < length)
        deep /= std::string(std::min<std::size_t>(200, length - deep.string().size() - 1), 'd');
    std::filesystem::create_directories(deep);
    auto path = deep / "Info.plist";
    // These two checks guard the set-up: if the lengths were off, the test would fail here and not
    // for some unrelated reason later.
    ASSERT_LT(path.string().size(), static_cast<std::size_t>(PATH_MAX));
    ASSERT_GE((path.string() + ".unreadable").size(), static_cast<std::size_t>(PATH_MAX));
    testsupport::writeBytes(path, "damaged");

    testsupport::LogCapture log;
    auto recovery = SavedCopyRecovery::recover(ThemeModel::UnreadableSavedCopy { path, "not a dictionary", true });
    // After a failed move keptAt must still name the original place, because the alert sends the
    // user there to rescue the file.
    EXPECT_EQ(recovery.keptAt(), path);
    EXPECT_EQ(testsupport::readBytes(path), "damaged");
    EXPECT_EQ(recovery.alertMessage(), "The settings you saved last could not be read (not a dictionary). They were taken "
                                       "from the theme itself instead. The unreadable file could not be moved aside (File "
                                       "name too long) and the next save replaces it: copy it from "
            + path.string() + " first to keep it.");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("could not move it aside (File name too long)"), std::string::npos) << log.lines()[0];
}

}
