// Importing themes: each kind of source read back to the same theme, and what the import writes.

#include "deliver/ArchiveWriter.h"
#include "deliver/ThemeExport.h"
#include "deliver/ThemeImport.h"
#include "deliver/ThemeSource.h"
#include "model/ElementCatalogue.h"
#include "platform/core/FolderLock.h"
#include "platform/core/PropertyList.h"
#include "tests/deliver/SampleTheme.h"
#include "tests/support/FolderContents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <plist/plist.h>

namespace {

namespace fs = std::filesystem;
using core::Value;
using testing::ElementsAre;
using testsupport::folderContents;
using testsupport::readBytes;
using tintwright::ImportedTheme;
using tintwright::ThemeExport;
using tintwright::ThemeImport;
using tintwright::ThemeSource;

// Imports themes from folders, .deb files, zips and bare property lists, and checks what ends up
// on the device side. The fixture's import reads a source with ThemeSource and hands the result to
// ThemeImport::apply, which puts the property list in the saved copy and the theme's own files in
// the theme folder. Several tests import in a loop and delete the "device" folder before each
// round, so that every source starts from nothing. Two tests call ThemeImport::check directly with
// a small catalogue, and the last one stops at ThemeSource::read.
class ThemeImportTest : public testing::Test {
protected:
    ThemeImportTest()
    {
        testsupport::writeFolder(sharedFolder, shared);
        // Everything an import writes lies under "device" while the sources lie elsewhere, so a
        // test can remove "device" without losing what it imports from.
        locations.themesFolder = folder / "device" / "themes";
        locations.themeFolder = locations.themesFolder / "Tintwright";
        locations.savedCopyFolder = folder / "device" / "documents" / "Tintwright";
    }

    // Returns void so that it can use ASSERT. A failed ASSERT leaves this helper but not the
    // calling test, which goes on to its own checks.
    void import(const fs::path& path)
    {
        auto theme = ThemeSource::read(path);
        ASSERT_TRUE(testsupport::succeeded(theme));
        ASSERT_TRUE(testsupport::succeeded(ThemeImport::apply(*theme, locations)));
    }

    // Tests compare parsed values, not bytes, so a saved copy may be laid out differently from the
    // source and still match.
    Value sharedPropertyList() const { return *core::PropertyList::fromBytes(shared.at("Info.plist")); }

    testsupport::TemporaryFolder folder;
    std::map<std::string, std::string> shared = deliver_test::sampleTheme("shared");
    fs::path sharedFolder = folder / "shared" / "Tintwright";
    tintwright::ThemeLocations locations;
};

// UIKit is expected as an empty folder: the one file the sample has in it is the unread indicator,
// which an import leaves out.
TEST_F(ThemeImportTest, EachKindOfSourceGivesTheThemesPropertyListAndItsOwnImages)
{
    // Both archives are made from the same folder that is also imported directly, so the three
    // sources must give identical results.
    ASSERT_TRUE(ThemeExport::write(sharedFolder, ThemeExport::Kind::Deb, folder / "shared.deb", folder / "count").ok());
    ASSERT_TRUE(ThemeExport::write(sharedFolder, ThemeExport::Kind::Zip, folder / "shared.zip", folder / "count").ok());
    for (const fs::path& source : { sharedFolder, folder / "shared.deb", folder / "shared.zip" }) {
        SCOPED_TRACE(source.filename().string());
        // Without this the second round would find the first round's saved copy and keep it as a
        // backup, and the check for no previous copy would fail.
        fs::remove_all(folder / "device");
        import(source);
        // If the saved copy cannot be read, valueOr gives an empty value, so the comparison fails
        // instead of the test crashing.
        EXPECT_EQ(core::PropertyList::readDictionaryFile(locations.savedCopy()).valueOr(core::Value()), sharedPropertyList());
        // The two images a save draws are its own; the theme's others are kept for the save to keep.
        EXPECT_EQ(folderContents(locations.themeFolder),
            (std::map<std::string, std::string> { { "Balloon-shared@2x.png", shared.at("Balloon-shared@2x.png") }, { "UIKit", "<folder>" } }));
        // There was no saved copy to replace, so no backup may appear.
        EXPECT_FALSE(fs::exists(locations.savedCopyFolder / ThemeImport::previousCopyName));
    }
}

TEST_F(ThemeImportTest, AnInfoPlistXmlOrBinaryBecomesTheSavedCopy)
{
    plist_t binarySource = nullptr;
    // The binary form is made with libplist directly, so the import is tested on bytes that its
    // own property list code did not write.
    plist_from_xml(shared.at("Info.plist").data(), static_cast<uint32_t>(shared.at("Info.plist").size()), &binarySource);
    char* binary = nullptr;
    uint32_t length = 0;
    plist_to_bin(binarySource, &binary, &length);
    // The length is passed explicitly because a binary property list can contain zero bytes, which
    // would cut the string short. The string holds its own copy, so the buffer can be freed right
    // after.
    testsupport::writeBytes(folder / "binary" / "Info.plist", std::string(binary, length));
    std::free(binary);
    plist_free(binarySource);
    // Makes sure the conversion gave the binary format; otherwise the second round would only
    // repeat the XML case.
    ASSERT_TRUE(readBytes(folder / "binary" / "Info.plist").starts_with("bplist00"));

    for (const fs::path& source : { sharedFolder / "Info.plist", folder / "binary" / "Info.plist" }) {
        SCOPED_TRACE(source.string());
        fs::remove_all(folder / "device");
        import(source);
        EXPECT_EQ(core::PropertyList::readDictionaryFile(locations.savedCopy()).valueOr(core::Value()), sharedPropertyList());
    }
}

// Each import keeps the copy it replaces as the newest backup, the earlier ones moving one place along:
// the user's own choices outlive the next nine imports, and the eleventh backup drops the oldest.
TEST_F(ThemeImportTest, TheReplacedSavedCopiesAreKeptAsTenGenerationsNewestFirst)
{
    // Written by hand before the loop, so that even the first import has a copy to replace.
    testsupport::writeBytes(locations.savedCopy(), *core::PropertyList::toXml(Value { { "tag", "mine" } }));
    // What the saved copy held before each import, oldest first.
    std::vector<std::string> replaced;
    // Twelve rounds go past the limit twice. After import 10 the "mine" copy is in the tenth and
    // last place; import 11 pushes it out, and import 12 drops the copy left by import 1.
    for (int count = 1; count <= 12; ++count) {
        SCOPED_TRACE("import " + std::to_string(count));
        Value theme = sharedPropertyList();
        // A different number each round makes every saved copy distinct, so a backup in the wrong
        // place cannot pass for the right one.
        theme["tag"] = count;
        auto source = folder / ("import-" + std::to_string(count)) / "Info.plist";
        testsupport::writeBytes(source, *core::PropertyList::toXml(theme));
        // Read just before the import, since afterwards these bytes exist only as a backup.
        // Backups are compared byte for byte with this.
        replaced.push_back(readBytes(locations.savedCopy()));
        import(source);

        // The saved copy's folder also keeps the empty lock file, so it belongs in the exact
        // comparison below.
        std::map<std::string, std::string> expected {
            { "Info.plist", readBytes(locations.savedCopy()) },
            { std::string(core::FolderLock::lockName), "" },
        };
        // Early rounds have fewer than ten backups, so the loop stops at whichever limit comes
        // first.
        for (int generation = 0; generation < 10 && generation < static_cast<int>(replaced.size()); ++generation) {
            auto name = generation == 0 ? std::string("Info.plist.previous") : "Info.plist.previous." + std::to_string(generation);
            // Counts back from the newest: after import 3, "Info.plist.previous" holds
            // replaced[2], ".previous.1" holds replaced[1] and ".previous.2" holds replaced[0].
            expected[name] = replaced[replaced.size() - 1 - generation];
        }
        EXPECT_EQ(folderContents(locations.savedCopyFolder), expected);
        EXPECT_EQ(core::PropertyList::readDictionaryFile(locations.savedCopy()).valueOr(core::Value()), theme);
    }
}

TEST_F(ThemeImportTest, TheReportTellsRestoredKeysFromKeysTheCatalogueDoesNotKnow)
{
    // list-background-color is in the catalogue but not in the theme below, so it must not be
    // reported as restored: a key has to be on both sides for that.
    auto catalogue = tintwright::ElementCatalogue::fromJson(Value::parse(R"([
        {"key": "green-balloon-colors_1", "name": "Green", "description": "", "color": "#00FF00FF",
         "options": null, "value": null, "section": "Balloons"},
        {"key": "message-font-size", "name": "Size", "description": "", "color": null,
         "options": {"Small": 14, "Large": 20}, "value": 14, "section": "Options"},
        {"key": "list-background-color", "name": "Background", "description": "", "color": "#FFFFFFFF",
         "options": null, "value": null, "section": "List"}
    ])"));
    // The fixed entries and the balloon list a save builds are neither restored nor unknown.
    Value theme { { "name", "Someone's" }, { "theme-version", "2" }, { "retina", true }, { "description", "x" },
        { "green-balloon-colors", Value::array({ "#112233FF" }) }, { "green-balloon-colors_1", "#112233FF" },
        { "message-font-size", 20 }, { "sound-name", "ding" }, { "zz-extra", 1 } };
    // ElementsAre pins the order of the names as well as the names themselves, so a change in how
    // the report is sorted fails here.
    auto report = ThemeImport::check(theme, catalogue);
    EXPECT_THAT(report.restored, ElementsAre("green-balloon-colors_1", "message-font-size"));
    EXPECT_THAT(report.unknown, ElementsAre("sound-name", "zz-extra"));
}

TEST_F(ThemeImportTest, ValuesNoEditorCanShowAreRefusedAndLeftOutAndBalloonListsWin)
{
    // The three kinds of option value, number, string and true or false, each get an element,
    // because a theme's value has to match one of the options in the catalogue.
    auto catalogue = tintwright::ElementCatalogue::fromJson(Value::parse(R"([
        {"key": "green-balloon-colors_1", "name": "Top", "description": "", "color": "#00FF00FF",
         "options": null, "value": null, "section": "Balloons"},
        {"key": "green-balloon-colors_2", "name": "Bottom", "description": "", "color": "#00AA00FF",
         "options": null, "value": null, "section": "Balloons"},
        {"key": "list-background-image", "name": "Background", "description": "", "color": "#FFFFFFFF",
         "options": null, "value": null, "section": "List"},
        {"key": "unread-indicator-image", "name": "Unread", "description": "", "color": "#0000FFFF",
         "options": null, "value": null, "section": "List"},
        {"key": "link-color", "name": "Link", "description": "", "color": "#0000FFFF",
         "options": null, "value": null, "section": "List"},
        {"key": "date-color", "name": "Date", "description": "", "color": "#0000FFFF",
         "options": null, "value": null, "section": "List"},
        {"key": "message-font-size", "name": "Size", "description": "", "color": null,
         "options": {"Small": 14, "Large": 20}, "value": 14, "section": "Options"},
        {"key": "balloon-shadow", "name": "Shadow", "description": "", "color": null,
         "options": {"None": "0", "Soft": "1"}, "value": "0", "section": "Options"},
        {"key": "show-photos", "name": "Photos", "description": "", "color": null,
         "options": {"Off": false, "On": true}, "value": true, "section": "Options"}
    ])"));
    // Given only as the list the phone reads, the green balloon's two colours; the rest a mix of values the
    // editor can use and values it cannot.
    Value theme { { "green-balloon-colors", Value::array({ "#111111FF", "#222222FF" }) },
        { "list-background-image", "red" }, { "unread-indicator-image", "#GGGGGGGG" }, { "link-color", "abc" },
        { "date-color", "" }, { "message-font-size", "huge" }, { "balloon-shadow", 99 }, { "show-photos", "yes" } };
    // check changes both its arguments: the theme loses its refused values and gains the keys
    // filled from balloon lists, and the catalogue's elements take on the theme's colours. The
    // expectations after the report look at both.
    auto report = ThemeImport::check(theme, catalogue);
    EXPECT_THAT(report.fromBalloonLists, ElementsAre("green-balloon-colors"));
    // "abc" passes as a colour without a leading '#', and so does the empty date-color, while
    // "red" and "#GGGGGGGG" contain letters that are not hexadecimal digits. Messages put strings
    // in quotes and leave numbers bare, as with 99. Refusals follow the order of the catalogue,
    // whereas the restored keys below are alphabetical.
    EXPECT_THAT(report.refused, ElementsAre("list-background-image: \"red\" is no colour code",
                                    "unread-indicator-image: \"#GGGGGGGG\" is no colour code",
                                    "message-font-size: \"huge\" is none of its options",
                                    "balloon-shadow: 99 is none of its options", "show-photos: \"yes\" is none of its options"));
    EXPECT_THAT(report.restored, ElementsAre("date-color", "green-balloon-colors_1", "green-balloon-colors_2", "link-color"));
    // What is written as the saved copy: the refused values left out, the list's colours under the balloon keys.
    EXPECT_EQ(theme, (Value { { "green-balloon-colors", Value::array({ "#111111FF", "#222222FF" }) },
                         { "green-balloon-colors_1", "#111111FF" }, { "green-balloon-colors_2", "#222222FF" },
                         { "link-color", "abc" }, { "date-color", "" } }));
    // The list's first colour goes to the element ending in _1 and its second to the one ending in
    // _2, replacing the catalogue's #00FF00FF and #00AA00FF.
    EXPECT_EQ(*catalogue[0]->color, "#111111FF");
    EXPECT_EQ(*catalogue[1]->color, "#222222FF");

    // Values the editor can use are all kept, whatever their kind.
    Value usable { { "message-font-size", 20 }, { "balloon-shadow", "1" }, { "show-photos", false }, { "link-color", "#0af" },
        { "date-color", "#0000FF" } };
    // check edits the theme it is given, so it gets a copy and the untouched value is left to
    // compare with. The colours are a three-digit and a six-digit code, the options one of each
    // kind.
    auto kept = usable;
    EXPECT_THAT(ThemeImport::check(kept, catalogue).refused, testing::IsEmpty());
    EXPECT_EQ(kept, usable);
}

// The theme's property list, two images, a sounds folder and a note, links inside its folder and two links
// that point out of it.
std::map<std::string, std::string> themeWithEverything(std::map<std::string, std::string> theme)
{
    // A value starting with "<link> " stands for a symbolic link to the rest of the text. From
    // sounds, "../" only reaches the theme folder, so up.png stays inside, but climb's "../../"
    // goes one level beyond it. The folder Empty is there because an archive holding only files
    // would lose it.
    theme.insert({ { "sounds", "<folder>" }, { "sounds/ding.caf", "ding" }, { "notes.txt", "made with care" },
        { "Empty", "<folder>" }, { "Balloon-alias@2x.png", "<link> Balloon-shared@2x.png" },
        { "sounds/again.caf", "<link> ./ding.caf" }, { "sounds/up.png", "<link> ../Balloon-shared@2x.png" },
        { "escape", "<link> /etc/passwd" }, { "sounds/climb", "<link> ../../outside" } });
    return theme;
}

TEST_F(ThemeImportTest, EveryFileFolderAndLinkInsideTravelsAndLinksOutsideAreLeftOutAndNamed)
{
    auto theme = themeWithEverything(shared);
    // Clears the plain theme the fixture wrote, so that the folder holds exactly the richer one.
    fs::remove_all(sharedFolder);
    testsupport::writeFolder(sharedFolder, theme);
    // Must exist before the exports, or their messages would be missed.
    testsupport::LogCapture log;
    ASSERT_TRUE(ThemeExport::write(sharedFolder, ThemeExport::Kind::Deb, folder / "shared.deb", folder / "count").ok());
    ASSERT_TRUE(ThemeExport::write(sharedFolder, ThemeExport::Kind::Zip, folder / "shared.zip", folder / "count").ok());
    // Read before any import runs, so the counts below cover the two exports alone.
    auto lines = log.lines();
    for (const char* name : { "escape", "sounds/climb" })
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                      [&](const std::string& line) { return line.starts_with("Left out " + (sharedFolder / name).string()); }),
            2) << name;

    // All but the property list, the two images a save draws and the links that point out of the folder.
    auto expected = theme;
    for (const char* left : { "Info.plist", "ListBackground@2x.jpg", "UIKit/UnreadIndicator@2x.png", "escape", "sounds/climb" })
        expected.erase(left);
    // The archives no longer contain the two outside links, but sharedFolder still does, so its
    // round shows that the import itself leaves them out.
    for (const fs::path& source : { sharedFolder, folder / "shared.deb", folder / "shared.zip" }) {
        SCOPED_TRACE(source.filename().string());
        fs::remove_all(folder / "device");
        import(source);
        EXPECT_EQ(folderContents(locations.themeFolder), expected);
    }
}

// Themes as other people's tools make them: each case's commands (run in a fresh folder holding the theme's
// Info.plist and an image) leave "source" there, which imports with the theme's colours and files.
TEST_F(ThemeImportTest, ThemesMadeByOtherToolsImportWithTheirColoursAndFiles)
{
    // The steps of a case are joined with && so that the first failure gives the whole command a
    // failing status. Some cases also check their own archive: the ar one greps for the member's
    // mode, and the Python one asserts that no entry has flag 0x800, which marks a name as UTF-8.
    // Without that, a tool behaving differently could quietly turn the case into an ordinary one.
    struct Case {
        const char* label;
        const char* commands;
        const char* source;
        std::map<std::string, std::string> files; // in the theme folder after the import
    } cases[] = {
        { "a .deb put together with GNU ar, with a hard link",
            "mkdir -p root/var/mobile/Library/biteThemes/Shared && cp Info.plist Balloon@2x.png root/var/mobile/Library/biteThemes/Shared"
            " && ln root/var/mobile/Library/biteThemes/Shared/Balloon@2x.png root/var/mobile/Library/biteThemes/Shared/Copy@2x.png"
            " && printf 'Package: shared\\nVersion: 1\\nArchitecture: all\\n' > control && tar -czf control.tar.gz ./control"
            " && (cd root && tar -czf ../data.tar.gz ./var) && echo 2.0 > debian-binary"
            " && ar rc source.deb debian-binary control.tar.gz data.tar.gz && ar tv source.deb | grep -q '^rw-r--r--'",
            "source.deb", { { "Balloon@2x.png", "png" }, { "Copy@2x.png", "png" } } },
        { "a .deb from dpkg-deb with another bundle and an absolute link beside the theme",
            "mkdir -p pkg/DEBIAN pkg/var/mobile/Library/biteThemes/Shared pkg/Library/Themes/Other.theme pkg/usr/bin"
            " && printf 'Package: shared\\nVersion: 1\\nArchitecture: all\\nMaintainer: x <x@y>\\nDescription: x\\n' > pkg/DEBIAN/control"
            " && cp Info.plist Balloon@2x.png pkg/var/mobile/Library/biteThemes/Shared"
            " && printf '<plist version=\"1.0\"><dict><key>name</key><string>Other</string></dict></plist>' > pkg/Library/Themes/Other.theme/Info.plist"
            " && ln -s /usr/lib/shared/tool pkg/usr/bin/tool && dpkg-deb --root-owner-group -Zxz --build pkg source.deb >/dev/null",
            "source.deb", { { "Balloon@2x.png", "png" } } },
        { "a zip from Info-ZIP holding what macOS leaves",
            "mkdir -p Shared/sounds __MACOSX/Shared && cp Info.plist Balloon@2x.png Shared && echo ding > Shared/sounds/ding.caf"
            " && echo x > Shared/.DS_Store && echo x > Shared/._Balloon@2x.png && echo x > __MACOSX/Shared/._Info.plist"
            " && echo x > __MACOSX/._Shared && zip -q -r -y source.zip Shared __MACOSX",
            "source.zip", { { "Balloon@2x.png", "png" }, { "sounds", "<folder>" }, { "sounds/ding.caf", "ding\n" } } },
        { "a zip from Python, its names in CP437 without the UTF-8 flag",
            "python3 -c 'import zipfile\n"
            "class Cp437(zipfile.ZipInfo):\n"
            "    def _encodeFilenameFlags(self): return self.filename.encode(\"cp437\"), self.flag_bits\n"
            "with zipfile.ZipFile(\"source.zip\", \"w\") as z:\n"
            "    z.writestr(Cp437(\"Th\\u00e8me/Info.plist\"), open(\"Info.plist\").read())\n"
            "    z.writestr(Cp437(\"Th\\u00e8me/Ballon-\\u00e9\\u00e7\\u00fc@2x.png\"), \"png\")\n"
            "assert not any(i.flag_bits & 0x800 for i in zipfile.ZipFile(\"source.zip\").infolist())'",
            "source.zip", { { "Ballon-\xC3\xA9\xC3\xA7\xC3\xBC@2x.png", "png" } } },
        { "a theme folder copied from a Mac",
            "mkdir Shared && cp Info.plist Balloon@2x.png Shared && echo x > Shared/.DS_Store && echo x > Shared/._Balloon@2x.png",
            "Shared", { { "Balloon@2x.png", "png" } } },
        { "a zip from bsdtar", "mkdir Shared && cp Info.plist Balloon@2x.png Shared && bsdtar --format zip -cf source.zip Shared",
            "source.zip", { { "Balloon@2x.png", "png" } } },
        { "an Info.plist in UTF-16 from iconv", "iconv -f UTF-8 -t UTF-16 Info.plist > source.plist", "source.plist", {} },
        { "an Info.plist starting with a UTF-8 byte-order mark", "printf '\\357\\273\\277' > source.plist && cat Info.plist >> source.plist",
            "source.plist", {} },
    };
    // The note ends in é, written as the UTF-8 bytes C3 A9, so a property list read in the wrong
    // encoding would not compare equal. Its key has no meaning for the import and must still reach
    // the saved copy.
    const Value propertyList { { "name", "Shared" }, { "green-balloon-colors_1", "#112233FF" }, { "note", "caf\xC3\xA9" } };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // A new folder for each case, removed at the end of the round, so one case's "Shared" or
        // "source.zip" is never there for the next.
        testsupport::TemporaryFolder work;
        testsupport::writeBytes(work / "Info.plist", *core::PropertyList::toXml(propertyList));
        testsupport::writeBytes(work / "Balloon@2x.png", "png");
        auto made = testsupport::runShellCommand(testCase.commands, work.path());
        // Stops at a tool that is missing or failed, with its own error text, instead of letting
        // the import complain about an absent source.
        ASSERT_EQ(made.status, 0) << made.standardError;
        // Clears the previous case's files, which would otherwise count as extra entries in the
        // comparison of the theme folder.
        fs::remove_all(folder / "device");
        import(work / testCase.source);
        EXPECT_EQ(core::PropertyList::readDictionaryFile(locations.savedCopy()).valueOr(core::Value()), propertyList);
        EXPECT_EQ(folderContents(locations.themeFolder), testCase.files);
    }
}

TEST_F(ThemeImportTest, AnArchiveMustHoldOneThemeFolder)
{
    // Theme folders where the phone looks take precedence: X.theme is not named in the error about
    // One and Two, and beside a single one it is ignored. A property list below a folder that
    // already is a theme does not count as a second theme, while "A" and "B/C" do, as neither
    // contains the other. The ignored lists hold text such as "old", so picking one by mistake
    // would not give the expected property list.
    struct Case {
        const char* label;
        std::map<std::string, std::string> contents;
        const char* message; // empty: accepted, the theme being "Tintwright"
    } cases[] = {
        { "two theme folders", { { "A/Info.plist", shared.at("Info.plist") }, { "B/Info.plist", shared.at("Info.plist") } },
            "more than one theme folder: \"A\", \"B\"" },
        { "theme folders at two depths", { { "A/Info.plist", shared.at("Info.plist") }, { "B/C/Info.plist", shared.at("Info.plist") } },
            "more than one theme folder: \"A\", \"B/C\"" },
        { "two where the phone looks", { { "var/mobile/Library/biteThemes/One/Info.plist", shared.at("Info.plist") },
            { "var/mobile/Library/biteThemes/Two/Info.plist", shared.at("Info.plist") }, { "Library/Themes/X.theme/Info.plist", "x" } },
            "more than one theme folder: \"var/mobile/Library/biteThemes/One\", \"var/mobile/Library/biteThemes/Two\"" },
        { "the one where the phone looks beside another bundle", { { "Library/Themes/X.theme/Info.plist", "not this" },
            { "var/mobile/Library/biteThemes/Shared/Info.plist", shared.at("Info.plist") } }, "" },
        { "no property list", { { "Tintwright/x.png", "png" } }, "no theme folder" },
        { "a deeper property list inside the theme", { { "Tintwright/Info.plist", shared.at("Info.plist") }, { "Tintwright/Old/Info.plist", "old" } }, "" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Built entry by entry because an export holds a single theme folder. No folder entries
        // are added, so the reader has to find the theme folders from the file paths alone.
        tintwright::ArchiveWriter zip(tintwright::ArchiveWriter::Format::Zip);
        for (const auto& [path, bytes] : testCase.contents)
            zip.addFile(path, bytes, 0644);
        auto finished = zip.finish();
        ASSERT_TRUE(testsupport::succeeded(finished));
        std::string bytes = *finished;
        // Each case overwrites the same archive, so the read below sees the current case's
        // contents.
        testsupport::writeBytes(folder / "archived.zip", bytes);
        auto result = ThemeSource::read(folder / "archived.zip");
        // An empty message means the first character is the terminating zero, which selects the
        // accepted branch.
        if (*testCase.message) {
            ASSERT_FALSE(result.ok());
            EXPECT_THAT(result.failure().message(), testing::HasSubstr(testCase.message));
        } else {
            ASSERT_TRUE(testsupport::succeeded(result));
            // Shows that the right property list was chosen, not merely that reading succeeded.
            EXPECT_EQ(result->propertyList, sharedPropertyList());
        }
    }
}

}
