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

class ThemeImportTest : public testing::Test {
protected:
    ThemeImportTest()
    {
        testsupport::writeFolder(sharedFolder, shared);
        locations.themesFolder = folder / "device" / "themes";
        locations.themeFolder = locations.themesFolder / "Tintwright";
        locations.savedCopyFolder = folder / "device" / "documents" / "Tintwright";
    }

    void import(const fs::path& path)
    {
        ImportedTheme theme;
        auto result = ThemeSource::read(path, theme);
        ASSERT_TRUE(result.ok()) << result.message();
        result = ThemeImport::apply(theme, locations);
        ASSERT_TRUE(result.ok()) << result.message();
    }

    Value sharedPropertyList() const { return *core::PropertyList::fromBytes(shared.at("Info.plist")); }

    testsupport::TemporaryFolder folder;
    std::map<std::string, std::string> shared = deliver_test::sampleTheme("shared");
    fs::path sharedFolder = folder / "shared" / "Tintwright";
    tintwright::ThemeLocations locations;
};

TEST_F(ThemeImportTest, EachKindOfSourceGivesTheThemesPropertyListAndItsOwnImages)
{
    ASSERT_TRUE(ThemeExport::write(sharedFolder, ThemeExport::Kind::Deb, folder / "shared.deb", folder / "count").ok());
    ASSERT_TRUE(ThemeExport::write(sharedFolder, ThemeExport::Kind::Zip, folder / "shared.zip", folder / "count").ok());
    for (const fs::path& source : { sharedFolder, folder / "shared.deb", folder / "shared.zip" }) {
        SCOPED_TRACE(source.filename().string());
        fs::remove_all(folder / "device");
        import(source);
        EXPECT_EQ(core::PropertyList::readDictionaryFile(locations.savedCopy()), sharedPropertyList());
        // The two images a save draws are its own; the theme's others are kept for the save to keep.
        EXPECT_EQ(folderContents(locations.themeFolder),
            (std::map<std::string, std::string> { { "Balloon-shared@2x.png", shared.at("Balloon-shared@2x.png") } }));
        EXPECT_FALSE(fs::exists(locations.savedCopyFolder / ThemeImport::previousCopyName));
    }
}

TEST_F(ThemeImportTest, AnInfoPlistXmlOrBinaryBecomesTheSavedCopy)
{
    plist_t binarySource = nullptr;
    plist_from_xml(shared.at("Info.plist").data(), static_cast<uint32_t>(shared.at("Info.plist").size()), &binarySource);
    char* binary = nullptr;
    uint32_t length = 0;
    plist_to_bin(binarySource, &binary, &length);
    testsupport::writeBytes(folder / "binary" / "Info.plist", std::string(binary, length));
    std::free(binary);
    plist_free(binarySource);
    ASSERT_TRUE(readBytes(folder / "binary" / "Info.plist").starts_with("bplist00"));

    for (const fs::path& source : { sharedFolder / "Info.plist", folder / "binary" / "Info.plist" }) {
        SCOPED_TRACE(source.string());
        fs::remove_all(folder / "device");
        import(source);
        EXPECT_EQ(core::PropertyList::readDictionaryFile(locations.savedCopy()), sharedPropertyList());
    }
}

// Each import keeps the copy it replaces as the newest backup, the earlier ones moving one place along:
// the user's own choices outlive the next nine imports, and the eleventh backup drops the oldest.
TEST_F(ThemeImportTest, TheReplacedSavedCopiesAreKeptAsTenGenerationsNewestFirst)
{
    testsupport::writeBytes(locations.savedCopy(), *core::PropertyList::toXml(Value { { "tag", "mine" } }));
    // What the saved copy held before each import, oldest first.
    std::vector<std::string> replaced;
    for (int count = 1; count <= 12; ++count) {
        SCOPED_TRACE("import " + std::to_string(count));
        Value theme = sharedPropertyList();
        theme["tag"] = count;
        auto source = folder / ("import-" + std::to_string(count)) / "Info.plist";
        testsupport::writeBytes(source, *core::PropertyList::toXml(theme));
        replaced.push_back(readBytes(locations.savedCopy()));
        import(source);

        std::map<std::string, std::string> expected {
            { "Info.plist", readBytes(locations.savedCopy()) },
            { std::string(core::FolderLock::lockName), "" },
        };
        for (int generation = 0; generation < 10 && generation < static_cast<int>(replaced.size()); ++generation) {
            auto name = generation == 0 ? std::string("Info.plist.previous") : "Info.plist.previous." + std::to_string(generation);
            expected[name] = replaced[replaced.size() - 1 - generation];
        }
        EXPECT_EQ(folderContents(locations.savedCopyFolder), expected);
        EXPECT_EQ(core::PropertyList::readDictionaryFile(locations.savedCopy()), theme);
    }
}

TEST_F(ThemeImportTest, TheReportTellsRestoredKeysFromKeysTheCatalogueDoesNotKnow)
{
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
    auto report = ThemeImport::report(theme, catalogue);
    EXPECT_THAT(report.restored, ElementsAre("green-balloon-colors_1", "message-font-size"));
    EXPECT_THAT(report.unknown, ElementsAre("sound-name", "zz-extra"));
}

TEST_F(ThemeImportTest, AnArchiveMustHoldOneThemeFolder)
{
    struct Case {
        const char* label;
        std::map<std::string, std::string> contents;
        const char* message; // empty: accepted, the theme being "Tintwright"
    } cases[] = {
        { "two theme folders", { { "A/Info.plist", shared.at("Info.plist") }, { "B/Info.plist", shared.at("Info.plist") } }, "more than one theme" },
        { "no property list", { { "Tintwright/x.png", "png" } }, "no theme folder" },
        { "a deeper property list inside the theme", { { "Tintwright/Info.plist", shared.at("Info.plist") }, { "Tintwright/Old/Info.plist", "old" } }, "" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        tintwright::ArchiveWriter zip(tintwright::ArchiveWriter::Format::Zip);
        for (const auto& [path, bytes] : testCase.contents)
            zip.addFile(path, bytes, 0644);
        std::string bytes;
        ASSERT_TRUE(zip.finish(bytes).ok());
        testsupport::writeBytes(folder / "archived.zip", bytes);
        ImportedTheme theme;
        auto result = ThemeSource::read(folder / "archived.zip", theme);
        if (*testCase.message) {
            EXPECT_FALSE(result.ok());
            EXPECT_THAT(result.message(), testing::HasSubstr(testCase.message));
        } else {
            EXPECT_TRUE(result.ok()) << result.message();
            EXPECT_EQ(theme.propertyList, sharedPropertyList());
        }
    }
}

}
