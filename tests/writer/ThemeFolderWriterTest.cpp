/*
 * Runs real saves into a temporary device root and reads the resulting folders back. The fixture's
 * save helper turns records into a PreparedTheme, hands it to ThemeFolderWriter::write and returns
 * the outcome whose alert texts are checked. Tests first arrange what a save will meet, such as an
 * earlier theme, a user's own entries, obstacles, links or leftovers, and record that state before
 * saving. Afterwards they compare names with listing, bytes with snapshot, or kinds, permission
 * bits and link targets with entries.
 */
#include "tests/writer/WriterTestSupport.h"

#include "tests/support/Succeeded.h"

#include "model/SavedCopy.h"
#include "platform/core/PropertyList.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace writer_test;
using tintwright::PreparedTheme;
using tintwright::SaveOutcome;
namespace ThemeFolderWriter = tintwright::ThemeFolderWriter;
using tintwright::ThemeLocations;
using tintwright::ThemeElementList;
using tintwright::ThemePropertyList;

class ThemeFolderWriterTest : public ::testing::Test {
protected:
    // Prepares the theme anew on each call, so edits to the records and changes on disk between
    // two saves both count.
    SaveOutcome save(const ThemeElementList& records)
    {
        return ThemeFolderWriter::write(
            PreparedTheme::prepare(ThemePropertyList::fixedEntries(), records, ThemeLocations::current()));
    }

    // A first, successful save of a theme whose colours differ from sampleRecords()'s.
    void saveEarlierTheme()
    {
        // A failed ASSERT leaves only this helper. The calling test records the failure but
        // carries on.
        ASSERT_TRUE(save(sampleRecords("#00FF00FF", "#FFFF00FF")).succeeded());
    }

    std::vector<std::string> stagingLeftovers() const
    {
        std::vector<std::string> found;
        std::error_code error;
        // The error code keeps a folder that is missing, or that is a plain file, from throwing;
        // it simply adds nothing. The failed-save tests need this, since they put files where
        // these folders go. Only direct children are looked at, and the mark may stand anywhere in
        // the name, so a parked folder ending in ".old" counts too.
        for (const auto& folder : { root.themesFolder(), root.savedCopyFolder() }) {
            for (const auto& entry : fs::directory_iterator(folder, error)) {
                std::string name = entry.path().filename().string();
                if (name.find(".saving-") != std::string::npos)
                    found.push_back(entry.path().string());
            }
        }
        return found;
    }

    // Googletest builds a new fixture for each test, so each one starts with an empty root, and
    // core::Paths is configured for it before the test body runs.
    TemporaryDeviceRoot root;
};

TEST_F(ThemeFolderWriterTest, ThemeFolderHoldsTheThreeFilesWithNothingLeftBesideIt)
{
    SaveOutcome outcome = save(sampleRecords());

    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.alertTitle(), "Saved");
    EXPECT_EQ(outcome.alertMessage(),
        "Your theme has been saved. Check biteSMS for \"Tintwright\" under themes then select \"Apply Theme\".");
    EXPECT_EQ(listing(root.themeFolder()), themeFiles);
    EXPECT_EQ(listing(root.themesFolder()), (std::set<std::string> { "Tintwright/", "Tintwright/Info.plist",
        "Tintwright/ListBackground@2x.jpg", "Tintwright/UIKit/", "Tintwright/UIKit/UnreadIndicator@2x.png" }))
        << "no staging folder or old theme is left beside the theme folder";
}

// A user's own entries in the theme folder, put there after the previous save.
void addUsersEntries(const TemporaryDeviceRoot& root)
{
    // The modes 0750 and 0600 differ from the 0755 and 0644 that the save gives its own entries,
    // so an entry carried with the wrong mode shows up. Two entries go into UIKit, a folder the
    // save writes itself, which means its contents have to be merged and not just swapped.
    const fs::path theme = root.themeFolder();
    writeText(theme / "Balloons/Green@2x.png", "green balloon");
    writeText(theme / "Balloons/Nested/Blue@2x.png", "blue balloon");
    fs::permissions(theme / "Balloons", fs::perms(0750));
    fs::permissions(theme / "Balloons/Green@2x.png", fs::perms(0600));
    // This is the file whose inode the tests follow to tell a hard link from a copy.
    writeText(theme / "Sounds/received.caf", std::string(200000, 's'));
    fs::create_directories(theme / "Empty");
    writeText(theme / "UIKit/Extra@2x.png", "in the save's own folder");
    writeText(root.path() / "outside/file", "outside the theme");
    fs::create_symlink(root.path() / "outside/file", theme / "LinkOut");
    fs::create_symlink("Balloons/Green@2x.png", theme / "UIKit/Relative");
    fs::create_symlink("nowhere", theme / "Dangling");
    fs::create_directory_symlink(root.path() / "outside", theme / "FolderLink");
    // The umask may take bits off 0640. That does no harm, because tests compare the pipe with its
    // own state before the save.
    ASSERT_EQ(::mkfifo((theme / "Pipe").c_str(), 0640), 0);
}

// Names are spelled as entries() gives them, without a slash after folders. UIKit itself is left
// out because themeFiles already counts it.
const std::set<std::string> usersEntries { "Balloons", "Balloons/Green@2x.png", "Balloons/Nested",
    "Balloons/Nested/Blue@2x.png", "Sounds", "Sounds/received.caf", "Empty", "UIKit/Extra@2x.png", "LinkOut",
    "UIKit/Relative", "Dangling", "FolderLink", "Pipe" };

// Uses lstat, so a link gives its own inode and not its target's. A path that cannot be examined
// gives 0.
ino_t inodeOf(const fs::path& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(ThemeFolderWriterTest, EntriesTheSaveDoesNotWriteAreCarriedAsTheyAreAndItsOwnAreReplaced)
{
    saveEarlierTheme();
    addUsersEntries(root);
    // Taken after the user's entries are in place and before any further save, so both rounds
    // below are held against the same state.
    auto before = entries(root.themeFolder());
    auto outsideBefore = entries(root.path() / "outside");
    ino_t soundInode = inodeOf(root.themeFolder() / "Sounds/received.caf");

    // The second round starts from a theme folder the save built itself, so entries that were
    // carried once must survive being carried again. The counter hides the fixture's method of the
    // same name, hence this->save below.
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save == 0 ? "first save" : "second save");
        ASSERT_TRUE(this->save(sampleRecords()).succeeded());

        auto after = entries(root.themeFolder());
        // Looking up a missing name gives an empty string, which entries() produces for nothing it
        // finds, so a lost entry fails the comparison.
        for (const auto& name : usersEntries)
            EXPECT_EQ(after[name], before[name]) << name;
        // These differ only because the earlier theme was saved with other colours; with equal
        // records the bytes would match.
        for (const auto& name : { "Info.plist", "ListBackground@2x.jpg", "UIKit/UnreadIndicator@2x.png" })
            EXPECT_NE(after[name], before[name]) << name << " is the save's own and replaced";
        // 13 entries of the user and 4 of the save make 17. FolderLink counts once, as the walk
        // does not go into linked folders.
        EXPECT_EQ(after.size(), usersEntries.size() + themeFiles.size()) << testing::PrintToString(after);
        EXPECT_EQ(inodeOf(root.themeFolder() / "Sounds/received.caf"), soundInode) << "carried by a hard link";
        EXPECT_EQ(entries(root.path() / "outside"), outsideBefore) << "no link is followed";
    }
    EXPECT_EQ(stagingLeftovers(), std::vector<std::string> {});
}

TEST_F(ThemeFolderWriterTest, WhatStandsWhereTheSaveWritesIsReplacedWhateverItIs)
{
    saveEarlierTheme();
    fs::remove(root.themeFolder() / "Info.plist");
    // writeText creates missing parent folders, so this turns Info.plist into a folder with a file
    // in it.
    writeText(root.themeFolder() / "Info.plist/Inside", "a folder where the file goes");
    fs::remove(root.themeFolder() / "ListBackground@2x.jpg");
    // Nothing has created "outside" in this test, so the link dangles.
    fs::create_symlink(root.path() / "outside", root.themeFolder() / "ListBackground@2x.jpg");
    fs::remove_all(root.themeFolder() / "UIKit");
    writeText(root.themeFolder() / "UIKit", "a file where the folder goes");

    ASSERT_TRUE(save(sampleRecords()).succeeded());

    // A folder would be listed as "Info.plist/" and a plain file as "UIKit", so equal names also
    // show that the kinds are right again.
    EXPECT_EQ(listing(root.themeFolder()), themeFiles);
    EXPECT_EQ(contents(root.themeFolder() / "Info.plist"), contents(root.savedCopy()));
}

// Where the file system cannot give a file a second name (another device, no hard links), the save copies.
TEST_F(ThemeFolderWriterTest, EntriesThatCannotBeLinkedAreCopied)
{
    saveEarlierTheme();
    addUsersEntries(root);
    fs::remove(root.themeFolder() / "Pipe"); // a fifo cannot be copied; it travels only by link
    auto before = entries(root.themeFolder());
    // EXDEV stands for another device, EPERM for a file system without hard links, and EMLINK for
    // a file that already has as many links as it may.
    for (int refusal : { EXDEV, EPERM, EMLINK }) {
        SCOPED_TRACE(std::strerror(refusal));
        // Read again in each round, because every save that copies leaves a new file with a new
        // inode.
        ino_t previousInode = inodeOf(root.themeFolder() / "Sounds/received.caf");
        // The lambda ends the gate's life with the save, so links are refused only while the save
        // runs.
        SaveOutcome outcome = [&] {
            StepGate gate(StepGate::failEvery(Step::Link, refusal));
            return save(sampleRecords());
        }();
        ASSERT_TRUE(outcome.succeeded()) << outcome.alertMessage();

        auto after = entries(root.themeFolder());
        for (const auto& name : usersEntries) {
            if (name != "Pipe") {
                EXPECT_EQ(after[name], before[name]) << name;
            }
        }
        EXPECT_NE(inodeOf(root.themeFolder() / "Sounds/received.caf"), previousInode) << "a copy, not a link";
        before = after;
    }
}

TEST_F(ThemeFolderWriterTest, SavedCopyFolderKeepsItsOtherFiles)
{
    // The old saved copy is not even a property list, and the save must still replace it.
    writeText(root.savedCopyFolder() / "Info.plist", "previous saved copy");
    writeText(root.savedCopyFolder() / "Notes.txt", "mine");
    writeText(root.path() / "var/mobile/Documents/Elsewhere.txt", "also mine");

    ASSERT_TRUE(save(sampleRecords()).succeeded());

    EXPECT_EQ(listing(root.savedCopyFolder()), (std::set<std::string> { "Info.plist", "Notes.txt" }));
    EXPECT_EQ(contents(root.savedCopyFolder() / "Notes.txt"), "mine");
    EXPECT_EQ(contents(root.path() / "var/mobile/Documents/Elsewhere.txt"), "also mine");
}

TEST_F(ThemeFolderWriterTest, BothPropertyListsAreEqualAndReadBackIntoTheModel)
{
    ThemeElementList records = sampleRecords();
    // One edited colour and one edited value, so both kinds of edit make the trip to disk and
    // back.
    recordWithKey(records, "green-balloon-colors_1").color = "#123456FF";
    recordWithKey(records, "font-size").value = 18;
    ASSERT_TRUE(save(records).succeeded());

    std::string themeCopy = contents(root.themeFolder() / "Info.plist");
    EXPECT_EQ(themeCopy, contents(root.savedCopy()));
    auto written = core::PropertyList::readDictionaryFile(root.savedCopy());
    ASSERT_TRUE(testsupport::succeeded(written));
    EXPECT_EQ(*written, ThemePropertyList::build(ThemePropertyList::fixedEntries(), records));

    // The next start restores the edits from the saved copy into fresh records.
    ThemeElementList restored = sampleRecords();
    tintwright::SavedCopy::restore(restored, *written);
    // Both lists come from sampleRecords(), so equal indexes mean the same element.
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(restored[i]->color, records[i]->color) << records[i]->key;
        EXPECT_EQ(restored[i]->value, records[i]->value) << records[i]->key;
    }
}

TEST_F(ThemeFolderWriterTest, FilesAre0644AndFoldersAre0755WhateverTheUmask)
{
    // Under this umask a file created with 0644 would end up as 0600 and a folder created with
    // 0755 as 0700, so the save has to set the modes itself. The umask belongs to the whole
    // process and is put back before the first assertion can leave the test.
    mode_t previous = ::umask(077);
    SaveOutcome outcome = save(sampleRecords());
    ::umask(previous);
    ASSERT_TRUE(outcome.succeeded()) << outcome.alertMessage();

    for (const char* file : { "Info.plist", "ListBackground@2x.jpg", "UIKit/UnreadIndicator@2x.png" })
        EXPECT_EQ(permissionBits(root.themeFolder() / file), 0644u) << file;
    EXPECT_EQ(permissionBits(root.savedCopy()), 0644u);
    for (const auto& folder : { root.themeFolder(), root.themeFolder() / "UIKit", root.themesFolder(),
             root.savedCopyFolder() })
        EXPECT_EQ(permissionBits(folder), 0755u) << folder;
}

TEST_F(ThemeFolderWriterTest, TwoSavesWithoutEditsGiveEqualFiles)
{
    // The same records are saved twice, so a save that altered them or wrote something that varies
    // from run to run would show as a difference.
    ThemeElementList records = sampleRecords();
    ASSERT_TRUE(save(records).succeeded());
    auto firstTheme = snapshot(root.themeFolder());
    std::string firstCopy = contents(root.savedCopy());

    ASSERT_TRUE(save(records).succeeded());

    EXPECT_EQ(snapshot(root.themeFolder()), firstTheme);
    EXPECT_EQ(contents(root.savedCopy()), firstCopy);
}

TEST_F(ThemeFolderWriterTest, MissingThemesFolderIsCreated)
{
    // Not even the topmost folder exists yet, so the save has to create the whole chain.
    ASSERT_FALSE(fs::exists(root.path() / "var"));
    ASSERT_TRUE(save(sampleRecords()).succeeded());
    EXPECT_TRUE(fs::is_directory(root.themesFolder()));
    EXPECT_EQ(listing(root.themeFolder()), themeFiles);
}

TEST_F(ThemeFolderWriterTest, WrittenImagesAreTheThemesColours)
{
    ASSERT_TRUE(save(sampleRecords("#FF0000FF", "")).succeeded());

    std::string background = contents(root.themeFolder() / "ListBackground@2x.jpg");
    std::string indicator = contents(root.themeFolder() / "UIKit/UnreadIndicator@2x.png");
    // The indicator holds JPEG data in spite of its .png name.
    ASSERT_TRUE(background.starts_with("\xFF\xD8") && indicator.starts_with("\xFF\xD8")) << "both files are JPEG";
    auto backgroundImage = decodeJpeg(background);
    auto indicatorImage = decodeJpeg(indicator);
    ASSERT_TRUE(backgroundImage && indicatorImage);
    EXPECT_EQ(backgroundImage->width, 1280);
    EXPECT_EQ(backgroundImage->height, 2272);
    // JPEG is lossy, so even a single flat colour may come back a few steps off; hence a limit of
    // 4 and not equality.
    EXPECT_LE(backgroundImage->largestDifference(255, 0, 0), 4);
    EXPECT_EQ(indicatorImage->width, 48);
    EXPECT_EQ(indicatorImage->height, 48);
    EXPECT_LE(indicatorImage->largestDifference(0, 0, 0), 4) << "a removed colour gives black";
}

// Obstacles that make a save fail even for root, with the path the message must name and the reason.
struct Obstacle {
    const char* name;
    void (*place)(const TemporaryDeviceRoot&);
    fs::path (*failingPath)(const TemporaryDeviceRoot&);
    const char* reason;
};

// Googletest finds this by argument lookup and uses it to print the parameter; otherwise it would
// print the struct's raw bytes.
void PrintTo(const Obstacle& obstacle, std::ostream* out)
{
    *out << obstacle.name;
}

const Obstacle obstacles[] = {
    { "FileWhereTheThemesFolderGoes",
        [](const TemporaryDeviceRoot& root) {
            // The earlier save has already made this folder, so it must go before a file can take
            // its name.
            fs::remove_all(root.themesFolder());
            writeText(root.themesFolder(), "not a folder");
        },
        [](const TemporaryDeviceRoot& root) { return root.themesFolder(); }, "Not a directory" },
    { "FileWhereTheSavedCopyFolderGoes",
        [](const TemporaryDeviceRoot& root) {
            fs::remove_all(root.savedCopyFolder());
            writeText(root.savedCopyFolder(), "not a folder");
        },
        [](const TemporaryDeviceRoot& root) { return root.savedCopyFolder(); }, "Not a directory" },
    { "FolderWhereTheSavedCopyGoes",
        [](const TemporaryDeviceRoot& root) {
            fs::remove_all(root.savedCopy());
            // Creating the parent of "Inside" puts a folder at the saved copy's own path.
            writeText(root.savedCopy() / "Inside", "a folder stands where the file goes");
        },
        [](const TemporaryDeviceRoot& root) { return root.savedCopy(); }, "Is a directory" },
};

class FailedSave : public ThemeFolderWriterTest, public ::testing::WithParamInterface<Obstacle> { };

TEST_P(FailedSave, SaysNotSavedAndKeepsThePreviousThemeAndSavedCopyByteForByte)
{
    saveEarlierTheme();
    GetParam().place(root);
    // Taken after the obstacle is placed, since placing it may itself delete the earlier theme or
    // saved copy. The snapshot starts one level up because the themes folder may now be a file,
    // which cannot be listed.
    auto themeBefore = snapshot(root.themesFolder().parent_path());
    auto documentsBefore = snapshot(root.path() / "var/mobile/Documents");
    // Has to exist before the save so that it sees the line the save logs.
    LogCapture log;

    SaveOutcome outcome = save(sampleRecords());

    std::string expected = "The theme could not be written to " + GetParam().failingPath(root).string() + ": "
        + GetParam().reason + ".";
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.alertTitle(), "Not Saved");
    EXPECT_EQ(outcome.alertMessage(), expected);
    EXPECT_TRUE(log.contains(expected)) << "the same line goes to the log";
    EXPECT_EQ(snapshot(root.themesFolder().parent_path()), themeBefore);
    EXPECT_EQ(snapshot(root.path() / "var/mobile/Documents"), documentsBefore);
    EXPECT_EQ(stagingLeftovers(), std::vector<std::string> {});
}

// The names become part of the test names, so each obstacle needs a unique one made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Obstacles, FailedSave, ::testing::ValuesIn(obstacles),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemeFolderWriterTest, UnwritableThemesFolderSaysPermissionDenied)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    saveEarlierTheme();
    auto before = snapshot(root.themesFolder());
    // Without write permission the folder can still be listed and entered, but nothing in it can
    // be created, renamed or removed.
    fs::permissions(root.themesFolder(), fs::perms::owner_read | fs::perms::owner_exec);

    SaveOutcome outcome = save(sampleRecords());
    // Restored before any check, so that the temporary root can be removed afterwards whatever the
    // outcome.
    fs::permissions(root.themesFolder(), fs::perms::owner_all);

    EXPECT_EQ(outcome.alertMessage(),
        "The theme could not be written to " + root.themesFolder().string() + ": Permission denied.");
    EXPECT_EQ(snapshot(root.themesFolder()), before);
}

// What stands at the theme folder's path is replaced as an entry: a link is never followed.
TEST_F(ThemeFolderWriterTest, SymbolicLinkAtTheThemeFolderIsReplacedNotFollowed)
{
    struct LinkCase {
        const char* name;
        fs::path target;
    };
    const fs::path outside = root.path() / "outside";
    writeText(outside / "Info.plist", "someone else's");
    writeText(outside / "Keep.txt", "keep");
    writeText(root.path() / "outside-file", "a file");
    const LinkCase cases[] = {
        { "link to a folder", outside },
        { "link to a file", root.path() / "outside-file" },
        { "dangling link", root.path() / "nothing-here" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto outsideBefore = snapshot(outside);
        // The first round needs this, as no save has made the themes folder yet. In later rounds
        // the theme folder is a real folder from the round before, and remove_all clears it to
        // make room for the link.
        fs::create_directories(root.themesFolder());
        fs::remove_all(root.themeFolder());
        fs::create_symlink(c.target, root.themeFolder());

        ASSERT_TRUE(save(sampleRecords()).succeeded());

        // Asks about the entry itself; a check for a folder would also pass through a link that
        // points to one.
        EXPECT_FALSE(fs::is_symlink(root.themeFolder()));
        EXPECT_EQ(listing(root.themeFolder()), themeFiles);
        EXPECT_EQ(snapshot(outside), outsideBefore);
        EXPECT_EQ(contents(root.path() / "outside-file"), "a file");
        // Writing through the dangling link would have created its target.
        EXPECT_FALSE(fs::exists(root.path() / "nothing-here"));
    }
}

TEST_F(ThemeFolderWriterTest, LeftoversOfInterruptedSavesAreClearedAndDoNotStopTheNext)
{
    // Two staging folders with different endings and one staging file beside the saved copy: all
    // must go, whichever save left them. The other theme below lacks the ".saving-" mark and must
    // stay.
    writeText(root.themesFolder() / ".Tintwright.saving-AbC123/Info.plist", "half");
    writeText(root.themesFolder() / ".Tintwright.saving-XyZ789/UIKit/UnreadIndicator@2x.png", "half");
    writeText(root.savedCopyFolder() / ".Info.plist.saving-12-0", "half");
    writeText(root.themesFolder() / "SomeoneElsesTheme/Info.plist", "theirs");

    ASSERT_TRUE(save(sampleRecords()).succeeded());

    EXPECT_EQ(stagingLeftovers(), std::vector<std::string> {});
    EXPECT_EQ(listing(root.themeFolder()), themeFiles);
    EXPECT_EQ(contents(root.themesFolder() / "SomeoneElsesTheme/Info.plist"), "theirs");
}

// Where folders cannot be exchanged, the old theme is moved aside for a moment. A save cut short there
// leaves it parked; the next save puts it back before anything else, so even a failing save keeps it.
TEST_F(ThemeFolderWriterTest, PreviousThemeParkedAsideByAnInterruptedSaveIsPutBack)
{
    saveEarlierTheme();
    auto earlier = snapshot(root.themeFolder());
    // From here on no theme stands under its proper name; the parked folder is the only copy of
    // the earlier one.
    fs::rename(root.themeFolder(), root.themesFolder() / ".Tintwright.saving-Qw3rty.old");
    writeText(root.themesFolder() / ".Tintwright.saving-Qw3rty/Info.plist", "the unfinished new one");
    // Builds a folder with a file in it and moves it to the saved copy's path, the same obstacle
    // as FolderWhereTheSavedCopyGoes.
    writeText(root.savedCopyFolder() / "Blocker/File", "makes this save fail");
    fs::remove_all(root.savedCopy());
    fs::rename(root.savedCopyFolder() / "Blocker", root.savedCopy());

    EXPECT_FALSE(save(sampleRecords()).succeeded());

    // The parked theme is back under its own name, and neither the unfinished folder nor the new
    // records have taken its place.
    EXPECT_EQ(snapshot(root.themeFolder()), earlier);
    EXPECT_EQ(stagingLeftovers(), std::vector<std::string> {});
}

}
