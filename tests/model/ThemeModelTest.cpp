/*
 * Builds models from a small catalogue and from property lists on disk, then checks which value
 * each record ends up with. The fixture points the program's folders at a temporary root, so a
 * test first writes a saved copy or a theme there, then builds, then looks at the flat list and at
 * the sections, which share the same records. Saved values come from the saved copy when it can be
 * read, from the theme when the copy is there but unreadable, and otherwise the catalogue's stay.
 * Files have to be in place before the build, which reads them.
 */
#include "model/ThemeModel.h"

#include "model/ElementCatalogue.h"
#include "tests/model/Records.h"

#include "model/SavedCopy.h"
#include "model/ThemePropertyList.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "tests/support/CaseNames.h"
#include "tests/support/Catalogue.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>

using core::Value;
using tintwright::ThemeModel;

namespace {

// Tests address these records by position: 0 and 1 are colours, 2 is an option with a value and no
// colour, 3 has no section. Adding or reordering entries breaks those indexes and the checks for a
// size of 4.
const char* catalogue = R"([
    {"key": "green-balloon-colors_1", "name": "Sent Top", "description": "Upper shade", "color": "#5FD36BFF",
     "options": null, "value": null, "section": "Balloons", "unused": "ignored"},
    {"key": "list-background-image", "name": "Background", "description": "Behind", "color": "#F6F4EFFF",
     "options": null, "value": null, "section": "Conversation"},
    {"key": "message-font-size", "name": "Text Size", "description": "Points", "color": null,
     "options": {"Small": 14, "Large": 18}, "value": 14, "section": "Options"},
    {"key": "orphan", "name": "Orphan", "description": "", "color": "#000000FF",
     "options": null, "value": null, "section": null}
])";

// A device root and a resource folder of its own, configured as the program's folders.
class ThemeModelTest : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each one starts with the catalogue alone:
    // there is no saved copy and no theme until the test writes one.
    ThemeModelTest()
    {
        core::Paths::configure(root.path(), root / "resources");
        testsupport::writeBytes(cataloguePath(), catalogue);
    }

    std::filesystem::path cataloguePath() const { return root / "resources" / "initialDatasource.txt"; }
    // Spelled out by hand rather than asked of the program, so a change of the place where the
    // model looks makes the tests fail.
    std::filesystem::path savedPath() const { return root / "var" / "mobile" / "Documents" / "Tintwright" / "Info.plist"; }
    std::filesystem::path themePath() const { return root / "var" / "mobile" / "Library" / "biteThemes" / "Tintwright" / "Info.plist"; }

    // ASSERT_TRUE needs a function returning void, and a failure leaves just this helper: the
    // calling test carries on without the file.
    static void write(const std::filesystem::path& path, const Value& dictionary)
    {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(path, dictionary)));
    }
    void save(const Value& dictionary) { write(savedPath(), dictionary); }

    // The model as the program builds it: from the catalogue's records and the configured folders.
    ThemeModel build()
    {
        // Lives until the returned model is built, so the lines logged on the way are captured
        // too.
        testsupport::LogCapture quiet;
        return ThemeModel::build(testsupport::catalogueRecords(cataloguePath()));
    }

    testsupport::TemporaryFolder root;
};

TEST_F(ThemeModelTest, WithoutASavedCopyRecordsAreTheCatalogueEntries)
{
    // Read before the capture starts, so the exact comparison of log lines below sees the model's
    // own lines alone.
    auto records = testsupport::catalogueRecords(cataloguePath());
    testsupport::LogCapture log;
    auto model = ThemeModel::build(records);

    EXPECT_EQ(model.predefinedDict, tintwright::ThemePropertyList::fixedEntries());
    auto entries = *core::Json::parse(catalogue);
    ASSERT_EQ(model.tableSource.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A copy without the one member that records do not carry. The rest must match in full,
        // nulls included: the text size record has to give a null colour, not lack one.
        auto expected = entries[i];
        expected.erase("unused");
        EXPECT_EQ(testsupport::asJson(*model.tableSource[i]), expected) << i;
    }
    EXPECT_FALSE(model.unreadableSavedCopy);
    // The saved copy's path first, then the records filed under no section of their own.
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "path: " + savedPath().string(), "MISSING SECTION: Orphan" }));
}

TEST_F(ThemeModelTest, SectionsHoldTheRecordsOfTheFlatListInShowingOrder)
{
    auto model = build();
    std::vector<std::string> names;
    for (const auto& section : model.newTableSource)
        names.push_back(section.name);
    // The orphan is last in the catalogue, yet its section comes third: sections are ordered by
    // name, not by first appearance. Hence index 2 holds record 3, and index 3 holds record 2.
    EXPECT_EQ(names, (std::vector<std::string> { "Balloons", "Conversation", "MISSING SECTION", "Options" }));
    EXPECT_EQ(model.newTableSource[3].records, (tintwright::ThemeElementList { model.tableSource[2] }));
    EXPECT_EQ(model.newTableSource[2].records, (tintwright::ThemeElementList { model.tableSource[3] }));

    // Section 1, row 0 is the background record. Clearing its colour there must show in the flat
    // list, which proves that both hold the same object and not copies.
    tintwright::ThemeSections::elementAt(model.newTableSource, 1, 0)->color = "";
    EXPECT_EQ(model.tableSource[1]->color, "");
}

TEST_F(ThemeModelTest, RestoresSavedValuesIntoTheRightFields)
{
    // Besides element keys this copy holds the fixed entries and a balloon list, as a written
    // theme does. None of them may turn into a record, so the size stays 4.
    save(Value { { "name", "Tintwright" }, { "theme-version", "2" }, { "description", "" }, { "retina", false },
        { "green-balloon-colors_1", "#112233FF" }, { "green-balloon-colors", Value::array({ "#112233FF" }) },
        { "list-background-image", "(null)" }, { "message-font-size", 18 }, { "orphan", 3 } });
    auto model = build();
    ASSERT_EQ(model.tableSource.size(), 4u);
    EXPECT_EQ(model.tableSource[0]->color, "#112233FF");
    EXPECT_TRUE(model.tableSource[0]->value.is_null());
    // The text "(null)" counts as no saved colour, so the catalogue's colour stays.
    EXPECT_EQ(model.tableSource[1]->color, "#F6F4EFFF");
    // A record with options takes the saved entry as its value and its colour stays unset; record
    // 0 above is the reverse, with the colour set and the value null.
    EXPECT_EQ(model.tableSource[2]->value, 18);
    EXPECT_FALSE(model.tableSource[2]->color);
    EXPECT_EQ(model.tableSource[3]->color, "#000000FF"); // a number is no colour
    EXPECT_EQ(model.newTableSource[0].records[0]->color, "#112233FF");
    EXPECT_FALSE(model.unreadableSavedCopy);
}

TEST_F(ThemeModelTest, ASavedCopyOfThreeHundredThousandKeysRestoresTheCataloguesOwn)
{
    // Written as text: the saved keys first and last, with a crowd of keys the catalogue never had between.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                      "\t<key>green-balloon-colors_1</key>\n\t<string>#112233FF</string>\n";
    // Adding 100000 keeps each number at six digits, so the values look like colours: x0 holds
    // #100000FF and x319999 holds #419999FF.
    for (int i = 0; i < 320000; ++i)
        xml += "\t<key>x" + std::to_string(i) + "</key><string>#" + std::to_string(100000 + i) + "FF</string>\n";
    xml += "\t<key>message-font-size</key>\n\t<integer>18</integer>\n</dict>\n</plist>\n";
    // This case is about the number of keys, so the file has to stay under the size limit for the
    // outcome to say anything about them.
    ASSERT_LT(xml.size(), tintwright::SavedCopy::maxBytes);
    std::filesystem::create_directories(savedPath().parent_path());
    testsupport::writeBytes(savedPath(), xml);

    auto model = build();
    EXPECT_FALSE(model.unreadableSavedCopy);
    ASSERT_EQ(model.tableSource.size(), 4u) << "the catalogue's elements, and only those";
    EXPECT_EQ(model.tableSource[0]->color, "#112233FF");
    EXPECT_EQ(model.tableSource[1]->color, "#F6F4EFFF");
    EXPECT_EQ(model.tableSource[2]->value, 18);
    EXPECT_EQ(tintwright::ThemeSections::elementAt(model.newTableSource, 0, 0)->color, "#112233FF");
}

// One way to spoil the saved copy: make puts something unusable at the path it is given, and
// problem is the exact text the model must report for it.
struct BadSavedCopyCase {
    const char* label;
    std::function<void(const std::filesystem::path&)> make;
    const char* problem;
};

void PrintTo(const BadSavedCopyCase& c, std::ostream* out)
{
    *out << c.label;
}

// Uses WithParamInterface because the fixture already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class BadSavedCopyTest : public ThemeModelTest, public testing::WithParamInterface<BadSavedCopyCase> {
protected:
    void makeSavedCopy()
    {
        // Creates the parent folder only. The last part of the path is left to the case, since one
        // of them puts a folder there.
        std::filesystem::create_directories(savedPath().parent_path());
        GetParam().make(savedPath());
    }
};

TEST_P(BadSavedCopyTest, RestoresFromTheThemeFolderAndSaysWhy)
{
    makeSavedCopy();
    // Both values differ from the catalogue's (#5FD36BFF and 14), so finding them in the records
    // shows that they came from the theme.
    write(themePath(), Value { { "green-balloon-colors_1", "#445566FF" }, { "message-font-size", 18 } });
    auto model = build();
    ASSERT_EQ(model.tableSource.size(), 4u);
    EXPECT_EQ(model.tableSource[0]->color, "#445566FF");
    EXPECT_EQ(model.tableSource[2]->value, 18);
    ASSERT_TRUE(model.unreadableSavedCopy);
    EXPECT_EQ(model.unreadableSavedCopy->path, savedPath());
    EXPECT_EQ(model.unreadableSavedCopy->problem, GetParam().problem);
    EXPECT_TRUE(model.unreadableSavedCopy->restoredFromTheme);
    // symlink_status looks at the entry itself without following a link, and accepts the folder
    // case as well as the files.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(savedPath()))) << "the model moves nothing";
}

TEST_P(BadSavedCopyTest, KeepsTheCatalogueValuesWhenTheThemeIsUnreadableToo)
{
    makeSavedCopy();
    std::filesystem::create_directories(themePath().parent_path());
    // The text ends after a key, with no value and no closing tags, so the theme cannot be parsed
    // either. The saved copy's problem must still be reported, with restoredFromTheme false.
    testsupport::writeBytes(themePath(), "<?xml version=\"1.0\"?><plist><dict><key>x</key>");
    auto model = build();
    ASSERT_EQ(model.tableSource.size(), 4u);
    EXPECT_EQ(model.tableSource[0]->color, "#5FD36BFF");
    EXPECT_EQ(model.tableSource[2]->value, 14);
    ASSERT_TRUE(model.unreadableSavedCopy);
    EXPECT_FALSE(model.unreadableSavedCopy->restoredFromTheme);
}

// Three different failures: bytes that do not parse, a list that parses but has the wrong root,
// and a folder where a file should be. Each has its own problem text.
INSTANTIATE_TEST_SUITE_P(Cases, BadSavedCopyTest,
    testing::Values(
        BadSavedCopyCase { "garbage", [](const auto& path) { testsupport::writeBytes(path, "\x01\x02 not a plist"); },
            "not a property list, or cut short" },
        BadSavedCopyCase { "array root", [](const auto& path) {
            ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(path, Value::array({ "#112233FF", 18 })))); }, "not a dictionary" },
        BadSavedCopyCase { "a folder", [](const auto& path) { std::filesystem::create_directories(path / "inside"); }, "not a file" }),
    testsupport::LabelName());

TEST_F(ThemeModelTest, AReadableSavedCopyWinsOverTheThemeAndNoSavedCopyIsNoProblem)
{
    write(themePath(), Value { { "green-balloon-colors_1", "#445566FF" } });
    // Built before save() runs, so a theme exists but no saved copy does. A missing copy is the
    // normal first start and must not be reported as unreadable.
    auto withoutSavedCopy = build();
    EXPECT_FALSE(withoutSavedCopy.unreadableSavedCopy);
    EXPECT_EQ(withoutSavedCopy.tableSource[0]->color, "#5FD36BFF") << "the theme is read only in place of an unreadable copy";

    save(Value { { "green-balloon-colors_1", "#112233FF" } });
    auto withSavedCopy = build();
    EXPECT_FALSE(withSavedCopy.unreadableSavedCopy);
    EXPECT_EQ(withSavedCopy.tableSource[0]->color, "#112233FF");
}

TEST_F(ThemeModelTest, ExplicitPathsNeedNoConfiguredFolders)
{
    testsupport::TemporaryFolder elsewhere;
    testsupport::writeBytes(elsewhere / "catalogue.json", R"([{"key": "k", "name": "Only", "section": "S"}])");
    auto records = testsupport::catalogueRecords(elsewhere / "catalogue.json");
    testsupport::LogCapture log;
    // Neither path exists, which is no error. The single record has a section, so the path handed
    // in is the only line logged.
    auto model = ThemeModel::build(records, elsewhere / "missing.plist", elsewhere / "theme.plist");
    ASSERT_EQ(model.tableSource.size(), 1u);
    EXPECT_EQ(model.tableSource[0]->name, "Only");
    EXPECT_EQ(log.lines(), std::vector<std::string> { "path: " + (elsewhere / "missing.plist").string() });
    // The default still comes from the configured folders; explicit paths apply to that one build.
    EXPECT_EQ(ThemeModel::defaultCataloguePath(), cataloguePath());
}

}
