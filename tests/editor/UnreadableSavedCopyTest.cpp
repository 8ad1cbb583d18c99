// A saved copy the editor cannot read: the settings come back from the theme, the copy is kept aside where
// no save reaches it, and the user is told once.

#include "model/SavedCopyRecovery.h"

#include "tests/support/Succeeded.h"
#include "platform/core/PropertyList.h"
#include "tests/editor/EditorFixture.h"

namespace editor_test {
namespace {

// Launching is left to each test, because the damaged file has to be in place before the editor
// starts and reads it.
class UnreadableSavedCopyTest : public EditorTest {
protected:
    std::filesystem::path savedCopy() const { return deviceRoot() / "var/mobile/Documents/Tintwright/Info.plist"; }
    std::filesystem::path themePropertyList() const
    {
        return deviceRoot() / "var/mobile/Library/biteThemes/Tintwright/Info.plist";
    }
    // The suffix goes after the whole name: "Info.plist.unreadable" for the first copy kept,
    // "Info.plist.unreadable.1" for the next.
    std::filesystem::path aside(const char* suffix = "") const
    {
        return savedCopy().string() + ".unreadable" + suffix;
    }

    void damageSavedCopy(const std::string& bytes)
    {
        // Before the first save the folder may not exist yet, and the bytes could not be written
        // without it.
        std::filesystem::create_directories(savedCopy().parent_path());
        testsupport::writeBytes(savedCopy(), bytes);
    }

    // The tests refer to these by position: 0 is the colour, 1 the size. Their defaults, #5FD36BFF
    // and 14, differ from what the theme file is given below, so a value shows which source it
    // came from.
    const core::Value catalogue = core::Value::array({ element("green-balloon-colors_1", "Sent Top", "#5FD36BFF"),
        element("size", "Text Size", nullptr, { { "Small", 14 }, { "Large", 18 } }, 14, "Options") });
};

TEST_F(UnreadableSavedCopyTest, RestoresFromTheThemeMovesTheCopyAsideAndSaysSoOnce)
{
    // Begins as a real property list but breaks off inside its first key.
    const std::string damaged = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>green-balloon";
    damageSavedCopy(damaged);
    std::filesystem::create_directories(themePropertyList().parent_path());
    // Neither value is a default, so finding both after the launch proves that they were read from
    // the theme.
    ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(themePropertyList(),
        core::Value { { "green-balloon-colors_1", "#123456FF" }, { "size", 18 } })));

    launch(catalogue);
    EXPECT_EQ(editor().elements()[0]->color, "#123456FF");
    EXPECT_EQ(editor().elements()[1]->value, 18);
    EXPECT_FALSE(std::filesystem::exists(savedCopy()));
    // Moved byte for byte, so whatever the user might still recover from it is there.
    EXPECT_EQ(testsupport::readBytes(aside()), damaged);
    EXPECT_EQ(log.count("SAVED COPY UNREADABLE " + savedCopy().string() + " (not a property list, or cut short): moved to "
                  + aside().string() + "; settings taken from the theme folder"),
        1u);

    auto alert = app->topmost<ui::AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Saved Settings Unreadable");
    EXPECT_EQ(alert->message(), "The settings you saved last could not be read (not a property list, or cut short). "
                                "They were taken from the theme itself instead. The unreadable file was kept as "
            + aside().string() + ".");
    // No second alert may be waiting behind the first.
    app->tapButton(*alert, "OK");
    EXPECT_FALSE(app->topmost<ui::AlertView>());

    // The next save writes the restored settings and leaves the old file where the alert said.
    editor().save();
    // Lets the queued save run before its file is read.
    app->host->wait(0);
    auto saved = core::PropertyList::readDictionaryFile(savedCopy());
    ASSERT_TRUE(testsupport::succeeded(saved));
    EXPECT_EQ((*saved)["green-balloon-colors_1"], "#123456FF");
    EXPECT_EQ((*saved)["size"], 18);
    // The save wrote to the usual path again, and the copy kept aside still holds the damaged
    // bytes.
    EXPECT_EQ(testsupport::readBytes(aside()), damaged);
    auto savedAlert = app->topmost<ui::AlertView>();
    ASSERT_TRUE(savedAlert);
    EXPECT_EQ(savedAlert->title(), "Saved");
}

TEST_F(UnreadableSavedCopyTest, WithoutAReadableThemeStartsFromTheDefaultsAndNeverReplacesAnEarlierCopy)
{
    // No theme file is written in this test, so the defaults are the only source left.
    damageSavedCopy("first damaged copy");
    launch(catalogue);
    EXPECT_EQ(editor().elements()[0]->color, "#5FD36BFF");
    auto alert = app->topmost<ui::AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_NE(alert->message().find("The theme holds none either, so every element starts from its default."), std::string::npos)
        << alert->message();

    // The first launch moved the earlier file away, so this one takes its place at the usual path.
    // The relaunch then finds the plain name aside already taken and has to use ".1".
    damageSavedCopy("second damaged copy");
    relaunch();
    EXPECT_EQ(testsupport::readBytes(aside()), "first damaged copy");
    EXPECT_EQ(testsupport::readBytes(aside(".1")), "second damaged copy");
    ASSERT_TRUE(app->topmost<ui::AlertView>());
    // The alert must name the numbered file, not the earlier one.
    EXPECT_NE(app->topmost<ui::AlertView>()->message().find(aside(".1").string()), std::string::npos);
}

TEST_F(UnreadableSavedCopyTest, AReadableOrMissingCopyShowsNoAlert)
{
    // Nothing has been saved yet: this is the missing copy. The save that follows makes the
    // readable one for the relaunch.
    launch(catalogue);
    EXPECT_FALSE(app->topmost<ui::AlertView>());
    editor().save();
    app->host->wait(0);
    // Closes the alert that reports the save, so that it is not mistaken for one about the saved
    // copy.
    app->tapButton(*app->topmost<ui::AlertView>(), "OK");

    relaunch();
    EXPECT_FALSE(app->topmost<ui::AlertView>());
    EXPECT_FALSE(std::filesystem::exists(aside()));
    EXPECT_EQ(log.count("SAVED COPY UNREADABLE"), 0u);
}

}
}
