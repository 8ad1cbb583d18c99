// The library of themes in the process, on a device root and a desktop trash of the test's own.

#include "library/ThemeLibrary.h"
#include "library/ThemeName.h"

#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderContents.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testsupport::folderContents;
using tintwright::LibraryTheme;
using tintwright::ThemeLibrary;
using tintwright::ThemeLocations;
using tintwright::TrashedTheme;

// GLib reads XDG_DATA_HOME once, at its first use: the trash is the test program's own from the start.
const testsupport::TemporaryFolder& dataHome()
{
    // Built on the first call, which dataHomeSet makes during static initialization, so the folder
    // exists before a test body runs. It is one object for the whole process: the tests share this
    // trash, while each has a device root of its own.
    static testsupport::TemporaryFolder folder;
    return folder;
}
// The setenv runs as a side effect of initializing this constant, ahead of the tests. The last
// argument, 1, replaces a value inherited from the environment; with 0 an XDG_DATA_HOME already
// set would stay, and removed themes would land in that trash.
const bool dataHomeSet = [] { return ::setenv("XDG_DATA_HOME", dataHome().path().c_str(), 1) == 0; }();

// GoogleTest builds a new fixture object for each test, so the device root starts out fresh each
// time. The trash does not: what a test leaves there is still there for later tests in the same
// process, which matters to a test that expects the trash to be empty.
class ThemeLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is removed into a
        // trash that is not the test's own.
        ASSERT_TRUE(dataHomeSet);
        // The ThemeLibrary and ThemeLocations calls below take no root, so the paths have to be
        // pointed at this test's folder before the first of them.
        core::Paths::configure(root, folder.path());
    }

    // Keeps the order of the list, which the tests check along with the names.
    static std::vector<std::string> names()
    {
        std::vector<std::string> names;
        for (const auto& theme : ThemeLibrary::list())
            names.push_back(theme.name);
        return names;
    }

    // A theme as a save leaves it: its saved copy, and its theme folder with an extra of the user's.
    static void makeSaved(const std::string& name, const std::string& colour)
    {
        // A failed ASSERT returns from this helper alone: the failure is recorded, but the calling
        // test goes on. Creating a theme provides the saved copy only, so the theme folder and its
        // property list are made by hand in the steps after it.
        ASSERT_TRUE(testsupport::succeeded(ThemeLibrary::create(name, core::Value { { "list-background-color", colour } })));
        auto locations = ThemeLocations::forTheme(name);
        fs::create_directories(locations.themeFolder);
        ASSERT_TRUE(testsupport::succeeded(
            core::PropertyList::writeFile(locations.themePropertyList(), { { "name", name }, { "list-background-color", colour } })));
        // The bytes hold the theme's name, so a test can tell whose file it reads after a copy or
        // a move.
        testsupport::writeBytes(locations.themeFolder / "Sounds/received.caf", "sound of " + name);
    }

    static core::Value propertyList(const fs::path& file)
    {
        // A file that cannot be read gives a default Value instead of an error, so callers compare
        // the result directly and a missing file shows up as a mismatch.
        return core::PropertyList::readDictionaryFile(file).valueOr(core::Value());
    }

    // Everything under the device root and the trash, to show that a refused change changed nothing.
    std::map<std::string, std::string> everything() const
    {
        // Both trees go into one map, so a single comparison covers them; the "trash/" prefix
        // keeps a path in the trash from overwriting the same relative path on the device.
        auto all = folderContents(root);
        for (const auto& [path, bytes] : folderContents(dataHome().path()))
            all["trash/" + path] = bytes;
        return all;
    }

    // Looks in both folders that hold named themes, because a rename or a copy works in each and
    // could leave a hidden working folder in either.
    static std::vector<std::string> hiddenEntries()
    {
        std::vector<std::string> hidden;
        for (const auto& folder : { ThemeLocations::namedThemesFolder(), ThemeLocations::current().themesFolder }) {
            std::error_code error;
            // With an error code the iterator of a folder that cannot be opened equals the end, so
            // a folder not made yet adds nothing instead of throwing.
            for (const auto& entry : fs::directory_iterator(folder, error)) {
                if (entry.path().filename().string().starts_with("."))
                    hidden.push_back(entry.path().filename());
            }
        }
        return hidden;
    }

    testsupport::TemporaryFolder folder;
    // Initialized from folder, so it must stay declared after it: members are initialized in the
    // order of their declaration.
    fs::path root = folder / "device";
};

TEST_F(ThemeLibraryTest, ListsTheDefaultFirstThenTheOthersByNameWithoutRegardToCase)
{
    // The default theme is listed even on a device root where nothing has been created.
    EXPECT_THAT(names(), ElementsAre("Tintwright"));
    for (const char* name : { "night", "Day", "apple" })
        ASSERT_TRUE(testsupport::succeeded(ThemeLibrary::create(name, core::Value::object())));
    // Not themes: unfinished work, a file, a folder whose name no theme may have.
    testsupport::writeBytes(ThemeLocations::namedThemesFolder() / ".tintwright-library-abc123/Info.plist", "half");
    testsupport::writeBytes(ThemeLocations::namedThemesFolder() / "notes.txt", "mine");
    // Ordering by bytes would put "Day" before "apple", since "D" is 0x44 and "a" is 0x61; this
    // order holds only when case is disregarded.
    EXPECT_THAT(names(), ElementsAre("Tintwright", "apple", "Day", "night"));

    auto themes = ThemeLibrary::list();
    // Index 0 is the default and index 2 is "Day", after "apple". Their theme folders are
    // siblings, but the saved copies are not: the default's lies directly in Documents/Tintwright,
    // a named theme's under Themes and its name.
    EXPECT_EQ(themes[0].locations.themeFolder, root / "var/mobile/Library/biteThemes/Tintwright");
    EXPECT_EQ(themes[0].locations.savedCopy(), root / "var/mobile/Documents/Tintwright/Info.plist");
    EXPECT_EQ(themes[2].locations.themeFolder, root / "var/mobile/Library/biteThemes/Day");
    EXPECT_EQ(themes[2].locations.savedCopy(), root / "var/mobile/Documents/Tintwright/Themes/Day/Info.plist");
    EXPECT_FALSE(themes[2].lastSaved) << "no save has written its theme folder";
    EXPECT_EQ(propertyList(themes[2].locations.savedCopy())["name"], "Day");
    // The answer is the name as the theme bears it, not as it was asked for, and nullopt when
    // there is none.
    EXPECT_EQ(ThemeLibrary::find("DAY"), "Day");
    EXPECT_EQ(ThemeLibrary::find("TINTWRIGHT"), "Tintwright");
    EXPECT_EQ(ThemeLibrary::find("Dusk"), std::nullopt);
}

// One name that must be refused, with a part of the message that create, duplicate and rename each
// have to give for it.
struct Refusal {
    const char* label;
    std::string name;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of Refusal.
void PrintTo(const Refusal& c, std::ostream* out)
{
    *out << c.label;
}

class RefusedNameTest : public ThemeLibraryTest, public testing::WithParamInterface<Refusal> { };

TEST_P(RefusedNameTest, ANewNameThatIsTakenOrNoNameChangesNothing)
{
    makeSaved("Night", "#000000FF");
    makeSaved("Day", "#FFFFFFFF");
    // Another app's theme on the phone, which a theme of that name would replace.
    testsupport::writeBytes(ThemeLocations::current().themesFolder / "Foreign/Info.plist", "theirs");
    // Taken after the whole setup, so a difference later can only come from the refused calls.
    auto before = everything();

    const auto& refusal = GetParam();
    EXPECT_THAT(ThemeLibrary::create(refusal.name, core::Value::object()).failure().message(), HasSubstr(refusal.message));
    EXPECT_THAT(ThemeLibrary::duplicate("Night", refusal.name).failure().message(), HasSubstr(refusal.message));
    // A rename that changes only the case of a theme's own name is allowed, so no refusal can be
    // expected for a name that is the same as "Day".
    if (!tintwright::ThemeName::same(refusal.name, "Day")) {
        EXPECT_THAT(ThemeLibrary::rename("Day", refusal.name).failure().message(), HasSubstr(refusal.message));
    }
    EXPECT_EQ(everything(), before);
}

// The messages quote the name that is in the way as it is spelled there: "NIGHT" is answered with
// "Night", "foreign" with "Foreign". The last name has 65 characters, one over the limit.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
    testing::Values(Refusal { "taken", "Night", "A theme named \"Night\" exists already" },
        Refusal { "taken in another case", "NIGHT", "A theme named \"Night\" exists already" },
        Refusal { "the default", "tintwright", "A theme named \"Tintwright\" exists already" },
        Refusal { "another app's folder", "foreign", "holds a folder \"Foreign\" already" },
        Refusal { "a slash", "a/b", "cannot hold \"/\"" }, Refusal { "hidden", ".x", "cannot start with \".\"" },
        Refusal { "too long", std::string(65, 'n'), "at most 64" }),
    testsupport::LabelName());

TEST_F(ThemeLibraryTest, RenameTakesBothFoldersWithTheirExtrasAndLeavesNothingBehind)
{
    makeSaved("Night", "#102030FF");
    testsupport::writeBytes(ThemeLocations::forTheme("Night").savedCopyFolder / "export-count", "7\n");
    // The snapshot has to come before the rename, which takes this folder away.
    auto themeBefore = folderContents(ThemeLocations::forTheme("Night").themeFolder);

    ASSERT_TRUE(testsupport::succeeded(ThemeLibrary::rename("night", "Dusk"))) << "the old name in any case";
    EXPECT_THAT(names(), ElementsAre("Tintwright", "Dusk"));
    auto dusk = ThemeLocations::forTheme("Dusk");
    // Compares the whole dictionary: the name has changed, the colour has survived and no other
    // key has appeared.
    EXPECT_EQ(propertyList(dusk.savedCopy()), (core::Value { { "name", "Dusk" }, { "list-background-color", "#102030FF" } }));
    EXPECT_EQ(propertyList(dusk.themePropertyList())["name"], "Dusk");
    auto themeAfter = folderContents(dusk.themeFolder);
    // The property list holds the theme's name and so must differ; it is checked above and left
    // out here, where the remaining files have to match byte for byte.
    themeBefore.erase("Info.plist");
    themeAfter.erase("Info.plist");
    EXPECT_EQ(themeAfter, themeBefore);
    EXPECT_EQ(testsupport::readBytes(dusk.savedCopyFolder / "export-count"), "7\n");
    EXPECT_FALSE(fs::exists(ThemeLocations::forTheme("Night").themeFolder));
    EXPECT_FALSE(fs::exists(ThemeLocations::forTheme("Night").savedCopyFolder));
    EXPECT_THAT(hiddenEntries(), testing::IsEmpty());

    // The new name matches an existing theme, but that theme is the one being renamed, so it must
    // not count as taken.
    ASSERT_TRUE(testsupport::succeeded(ThemeLibrary::rename("Dusk", "DUSK"))) << "a change of case alone";
    EXPECT_THAT(names(), ElementsAre("Tintwright", "DUSK"));
    EXPECT_EQ(propertyList(ThemeLocations::forTheme("DUSK").savedCopy())["name"], "DUSK");
}

TEST_F(ThemeLibraryTest, DuplicateCopiesWithoutSharingFilesWithTheOriginal)
{
    makeSaved("Night", "#102030FF");
    testsupport::writeBytes(ThemeLocations::forTheme("Night").savedCopyFolder / "export-count", "7\n");
    ASSERT_TRUE(testsupport::succeeded(ThemeLibrary::duplicate("Night", "Night copy")));
    EXPECT_THAT(names(), ElementsAre("Tintwright", "Night", "Night copy"));

    auto copy = ThemeLocations::forTheme("Night copy");
    auto original = ThemeLocations::forTheme("Night");
    EXPECT_EQ(propertyList(copy.savedCopy())["list-background-color"], "#102030FF");
    EXPECT_EQ(propertyList(copy.themePropertyList())["name"], "Night copy");
    EXPECT_EQ(propertyList(original.themePropertyList())["name"], "Night");
    EXPECT_FALSE(fs::exists(copy.savedCopyFolder / "export-count")) << "the count is the original's own";
    // Editing the copy's extra in place leaves the original's as it was.
    testsupport::writeBytes(copy.themeFolder / "Sounds/received.caf", "changed");
    // Were the copy's file a hard link to the original's, the write above would show here as
    // "changed".
    EXPECT_EQ(testsupport::readBytes(original.themeFolder / "Sounds/received.caf"), "sound of Night");
}

TEST_F(ThemeLibraryTest, DeleteGoesToTheTrashAndRestoreBringsItBackWhole)
{
    makeSaved("Night", "#102030FF");
    auto locations = ThemeLocations::forTheme("Night");
    auto themeBefore = folderContents(locations.themeFolder);
    auto savedBefore = folderContents(locations.savedCopyFolder);

    // What remove returns is what restore takes later: it tells where each of the two folders went
    // in the trash.
    auto removed = ThemeLibrary::remove("NIGHT");
    ASSERT_TRUE(testsupport::succeeded(removed));
    TrashedTheme trashed = *removed;
    EXPECT_THAT(names(), ElementsAre("Tintwright"));
    EXPECT_FALSE(fs::exists(locations.themeFolder));
    // Both are dereferenced below, so the test has to stop here if either is unset.
    ASSERT_TRUE(trashed.themeFolder && trashed.savedCopyFolder);
    EXPECT_EQ(trashed.themeFolder->inTrash().parent_path(), dataHome() / "Trash/files");
    EXPECT_EQ(folderContents(trashed.themeFolder->inTrash()), themeBefore);
    // The trash pairs each entry in files with a .trashinfo of the same name in info. The name is
    // taken from inTrash() because an entry may be given another name there than the folder had.
    auto info = testsupport::readBytes(dataHome() / "Trash/info" / (trashed.savedCopyFolder->inTrash().filename().string() + ".trashinfo"));
    EXPECT_THAT(info, HasSubstr("Path=" + locations.savedCopyFolder.string()));

    ASSERT_TRUE(testsupport::succeeded(ThemeLibrary::restore(trashed)));
    EXPECT_THAT(names(), ElementsAre("Tintwright", "Night"));
    EXPECT_EQ(folderContents(locations.themeFolder), themeBefore);
    auto savedAfter = folderContents(locations.savedCopyFolder);
    savedAfter.erase(".lock"); // the theme's lock, taken for the removal
    EXPECT_EQ(savedAfter, savedBefore);
    // Both halves of the trash have to be empty: an info entry left without its folder would be
    // listed as trash that cannot be brought back.
    EXPECT_THAT(folderContents(dataHome() / "Trash/files"), testing::IsEmpty());
    EXPECT_THAT(folderContents(dataHome() / "Trash/info"), testing::IsEmpty());

    // Deleted again, then a new theme takes the name: the restore refuses and the trash keeps it.
    removed = ThemeLibrary::remove("Night");
    ASSERT_TRUE(testsupport::succeeded(removed));
    trashed = *removed;
    // Only the case differs from the trashed "Night", which is enough for the name to be taken.
    ASSERT_TRUE(testsupport::succeeded(ThemeLibrary::create("night", core::Value::object())));
    EXPECT_THAT(ThemeLibrary::restore(trashed).failure().message(), HasSubstr("exists already"));
    EXPECT_TRUE(fs::exists(trashed.savedCopyFolder->inTrash()));
}

TEST_F(ThemeLibraryTest, TheDefaultThemeKeepsItsNameAndPlace)
{
    // "Mine" is free, so the refusals here come from the old name alone: the default theme, in any
    // case, or a theme that does not exist.
    EXPECT_THAT(ThemeLibrary::rename("Tintwright", "Mine").failure().message(), HasSubstr("cannot be renamed"));
    EXPECT_THAT(ThemeLibrary::remove("tintwright").failure().message(), HasSubstr("cannot be deleted"));
    EXPECT_THAT(ThemeLibrary::rename("Nothing", "Mine").failure().message(), HasSubstr("No theme named \"Nothing\""));
    EXPECT_THAT(ThemeLibrary::remove("Nothing").failure().message(), HasSubstr("No theme named \"Nothing\""));
    EXPECT_THAT(names(), ElementsAre("Tintwright"));
}

TEST_F(ThemeLibraryTest, FreeNameCountsUpPastTakenNamesWithinTheLength)
{
    EXPECT_EQ(ThemeLibrary::freeName("Night"), "Night");
    ASSERT_TRUE(testsupport::succeeded(ThemeLibrary::create("Night", core::Value::object())));
    // The number is added to the name as it was asked for, so "night" gives "night 2" although the
    // theme is called "Night".
    EXPECT_EQ(ThemeLibrary::freeName("night"), "night 2");
    ASSERT_TRUE(testsupport::succeeded(ThemeLibrary::create("Night 2", core::Value::object())));
    EXPECT_EQ(ThemeLibrary::freeName("Night"), "Night 3");
    EXPECT_EQ(ThemeLibrary::freeName("Tintwright"), "Tintwright 2");

    // 64 characters of two bytes each: shortened by whole characters to fit " 2".
    std::string longName;
    for (int i = 0; i < 64; ++i)
        longName += "\xC3\xA9";
    ASSERT_TRUE(testsupport::succeeded(ThemeLibrary::create(longName, core::Value::object())));
    auto free = ThemeLibrary::freeName(longName);
    // The suffix " 2" takes two of the 64 characters, so 62 stay: 124 bytes of name and 2 of
    // suffix. Cutting by bytes could split a character and leave broken UTF-8.
    EXPECT_EQ(free, longName.substr(0, 62 * 2) + " 2");
}

TEST_F(ThemeLibraryTest, AChangeClearsWhatAChangeCutShortLeftAndNothingElse)
{
    auto themes = ThemeLocations::current().themesFolder;
    auto saved = ThemeLocations::namedThemesFolder();
    testsupport::writeBytes(themes / ".tintwright-library-Ab12Cd/Info.plist", "half a copy");
    testsupport::writeBytes(saved / ".tintwright-library-Ef34Gh/Info.plist", "half a copy");
    // A save in progress of a theme whose name starts alike, and a hidden file of the user's.
    testsupport::writeBytes(themes / ".tintwright-library-Ab12Cd.saving-Zz99Yy/Info.plist", "another's save");
    testsupport::writeBytes(themes / ".hidden", "mine");
    // The new theme has nothing to do with the leftovers: a change clears both folders whatever
    // theme it is for.
    ASSERT_TRUE(testsupport::succeeded(ThemeLibrary::create("Night", core::Value::object())));
    EXPECT_FALSE(fs::exists(themes / ".tintwright-library-Ab12Cd"));
    EXPECT_FALSE(fs::exists(saved / ".tintwright-library-Ef34Gh"));
    // This name begins exactly like the leftover removed above, so clearing by prefix alone would
    // destroy a save still in progress.
    EXPECT_TRUE(fs::exists(themes / ".tintwright-library-Ab12Cd.saving-Zz99Yy/Info.plist"));
    EXPECT_TRUE(fs::exists(themes / ".hidden"));
}

}
