#include "model/ThemeModel.h"

#include "model/SavedCopy.h"
#include "model/ThemePropertyList.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>

using core::Value;
using tintwright::ThemeModel;

namespace {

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
    ThemeModelTest()
    {
        core::Paths::configure(root.path(), root / "resources");
        testsupport::writeBytes(cataloguePath(), catalogue);
    }

    std::filesystem::path cataloguePath() const { return root / "resources" / "initialDatasource.txt"; }
    std::filesystem::path savedPath() const { return root / "var" / "mobile" / "Documents" / "Tintwright" / "Info.plist"; }

    void save(const Value& dictionary)
    {
        std::filesystem::create_directories(savedPath().parent_path());
        ASSERT_FALSE(core::PropertyList::writeFile(savedPath(), dictionary));
    }

    testsupport::TemporaryFolder root;
};

TEST_F(ThemeModelTest, WithoutASavedCopyRecordsAreTheCatalogueEntries)
{
    testsupport::LogCapture log;
    auto model = ThemeModel::build();

    EXPECT_EQ(model.predefinedDict, tintwright::ThemePropertyList::fixedEntries());
    auto entries = *core::Json::parse(catalogue);
    ASSERT_EQ(model.tableSource.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& record = *model.tableSource[i];
        const std::pair<const char*, const Value*> fields[] = { { "key", &record.key }, { "name", &record.name },
            { "description", &record.description }, { "color", &record.color }, { "options", &record.options },
            { "value", &record.value }, { "section", &record.section } };
        for (const auto& [field, value] : fields)
            EXPECT_EQ(*value, entries[i][field]) << i << " " << field;
    }
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "path: " + savedPath().string(), "MISSING SECTION: Orphan" }));
}

TEST_F(ThemeModelTest, SectionsHoldTheRecordsOfTheFlatList)
{
    testsupport::LogCapture quiet;
    auto model = ThemeModel::build();
    EXPECT_EQ(tintwright::ThemeSections::sortedNames(model.newTableSource),
        (std::vector<std::string> { "Balloons", "Conversation", "MISSING SECTION", "Options" }));
    EXPECT_EQ(model.newTableSource["Options"], (tintwright::ThemeElementList { model.tableSource[2] }));
    EXPECT_EQ(model.newTableSource["MISSING SECTION"], (tintwright::ThemeElementList { model.tableSource[3] }));

    tintwright::ThemeSections::elementAt(model.newTableSource, 1, 0)->color = "";
    EXPECT_EQ(model.tableSource[1]->color, "");
}

TEST_F(ThemeModelTest, RestoresSavedValuesIntoTheRightFields)
{
    save(Value { { "name", "Tintwright" }, { "theme-version", "2" }, { "description", "" }, { "retina", false },
        { "green-balloon-colors_1", "#112233FF" }, { "green-balloon-colors", Value::array({ "#112233FF" }) },
        { "list-background-image", "(null)" }, { "message-font-size", 18 }, { "orphan", 3 } });
    testsupport::LogCapture quiet;
    auto model = ThemeModel::build();
    ASSERT_EQ(model.tableSource.size(), 4u);
    EXPECT_EQ(model.tableSource[0]->color, "#112233FF");
    EXPECT_TRUE(model.tableSource[0]->value.is_null());
    EXPECT_EQ(model.tableSource[1]->color, "#F6F4EFFF");
    EXPECT_EQ(model.tableSource[2]->value, 18);
    EXPECT_TRUE(model.tableSource[2]->color.is_null());
    EXPECT_EQ(model.tableSource[3]->color, "#000000FF"); // a number is no colour
    EXPECT_EQ(model.newTableSource["Balloons"][0]->color, "#112233FF");
}

struct BadCatalogueCase {
    const char* label;
    std::optional<std::string> bytes;
};

void PrintTo(const BadCatalogueCase& c, std::ostream* out)
{
    *out << c.label;
}

class BadCatalogueTest : public ThemeModelTest, public testing::WithParamInterface<BadCatalogueCase> { };

TEST_P(BadCatalogueTest, GivesAnEmptyModelWithTheFixedEntries)
{
    std::filesystem::remove(cataloguePath());
    if (GetParam().bytes)
        testsupport::writeBytes(cataloguePath(), *GetParam().bytes);
    save(Value { { "list-background-image", "#112233FF" } });
    testsupport::LogCapture log;
    auto model = ThemeModel::build();
    EXPECT_TRUE(model.tableSource.empty());
    EXPECT_TRUE(model.newTableSource.empty());
    EXPECT_EQ(model.predefinedDict, tintwright::ThemePropertyList::fixedEntries());
    EXPECT_EQ(log.lines(), std::vector<std::string> { "path: " + savedPath().string() });
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCatalogueTest,
    testing::Values(BadCatalogueCase { "no catalogue", std::nullopt },
        BadCatalogueCase { "invalid utf8", std::string("[{\"key\": \"list-background-image\", \"name\": \"\xC0\xAF\"}]") },
        BadCatalogueCase { "invalid json", std::string("[{\"key\": \"list-background-image\", \"name\": }]") },
        BadCatalogueCase { "wrong format", std::string(R"({"list-background-image": {"name": "Background"}})") }), testsupport::LabelName());

struct BadSavedCopyCase {
    const char* label;
    std::function<void(const std::filesystem::path&)> make;
};

void PrintTo(const BadSavedCopyCase& c, std::ostream* out)
{
    *out << c.label;
}

class BadSavedCopyTest : public ThemeModelTest, public testing::WithParamInterface<BadSavedCopyCase> { };

TEST_P(BadSavedCopyTest, KeepsTheCatalogueValues)
{
    std::filesystem::create_directories(savedPath().parent_path());
    GetParam().make(savedPath());
    testsupport::LogCapture quiet;
    auto model = ThemeModel::build();
    ASSERT_EQ(model.tableSource.size(), 4u);
    EXPECT_EQ(model.tableSource[0]->color, "#5FD36BFF");
    EXPECT_EQ(model.tableSource[2]->value, 14);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSavedCopyTest,
    testing::Values(
        BadSavedCopyCase { "garbage", [](const auto& path) { testsupport::writeBytes(path, "\x01\x02 not a plist"); } },
        BadSavedCopyCase { "array root", [](const auto& path) {
            ASSERT_FALSE(core::PropertyList::writeFile(path, Value::array({ "#112233FF", 18 }))); } },
        BadSavedCopyCase { "a folder", [](const auto& path) { std::filesystem::create_directories(path / "inside"); } },
        BadSavedCopyCase { "dangling link", [](const auto& path) { std::filesystem::create_symlink(path.parent_path() / "nowhere", path); } }), testsupport::LabelName());

TEST_F(ThemeModelTest, ExplicitPathsNeedNoConfiguredFolders)
{
    testsupport::TemporaryFolder elsewhere;
    testsupport::writeBytes(elsewhere / "catalogue.json", R"([{"key": "k", "name": "Only", "section": "S"}])");
    testsupport::LogCapture log;
    auto model = ThemeModel::build(elsewhere / "catalogue.json", elsewhere / "missing.plist");
    ASSERT_EQ(model.tableSource.size(), 1u);
    EXPECT_EQ(model.tableSource[0]->name, "Only");
    EXPECT_EQ(log.lines(), std::vector<std::string> { "path: " + (elsewhere / "missing.plist").string() });
    EXPECT_EQ(ThemeModel::defaultCataloguePath(), cataloguePath());
}

}
