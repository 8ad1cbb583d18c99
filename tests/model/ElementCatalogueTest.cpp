#include "model/ElementCatalogue.h"

#include "platform/core/Json.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>

using core::Value;
using tintwright::ElementCatalogue;

namespace {

Value parse(const std::string& json)
{
    auto value = core::Json::parse(json);
    EXPECT_TRUE(value) << json;
    return value.value_or(Value());
}

void expectFields(const tintwright::ThemeElement& record, const Value& expected)
{
    EXPECT_EQ(record.key, expected["key"]);
    EXPECT_EQ(record.name, expected["name"]);
    EXPECT_EQ(record.description, expected["description"]);
    EXPECT_EQ(record.color, expected["color"]);
    EXPECT_EQ(record.options, expected["options"]);
    EXPECT_EQ(record.value, expected["value"]);
    EXPECT_EQ(record.section, expected["section"]);
}

TEST(ElementCatalogueTest, MakesOneRecordPerEntryInOrderWithTheSevenFields)
{
    auto records = ElementCatalogue::fromJson(parse(R"([
        {"key": "list-background-image", "name": "Background", "description": "Behind the balloons",
         "color": "#F6F4EFFF", "options": null, "value": null, "section": "Conversation", "extra": 1},
        {"key": "balloon-style", "name": "Balloon Shape", "description": "Outline",
         "color": null, "options": {"Rounded": "rounded", "Square": "square"}, "value": "rounded", "section": "Options"}
    ])"));
    ASSERT_EQ(records.size(), 2u);
    expectFields(*records[0], parse(R"({"key": "list-background-image", "name": "Background",
        "description": "Behind the balloons", "color": "#F6F4EFFF", "options": null, "value": null, "section": "Conversation"})"));
    expectFields(*records[1], parse(R"({"key": "balloon-style", "name": "Balloon Shape", "description": "Outline",
        "color": null, "options": {"Rounded": "rounded", "Square": "square"}, "value": "rounded", "section": "Options"})"));
    EXPECT_FALSE(records[0]->isOptionElement());
    EXPECT_TRUE(records[1]->isOptionElement());
}

TEST(ElementCatalogueTest, MissingMembersCountAsNullAndADescriptionReadsAsEmpty)
{
    auto records = ElementCatalogue::fromJson(parse(R"([{"key": "k", "name": "n"}, {"key": "k2", "name": "n2", "description": null}])"));
    ASSERT_EQ(records.size(), 2u);
    for (const auto& record : records) {
        EXPECT_EQ(record->description, "");
        EXPECT_TRUE(record->color.is_null());
        EXPECT_TRUE(record->options.is_null());
        EXPECT_TRUE(record->value.is_null());
        EXPECT_TRUE(record->section.is_null());
    }
}

TEST(ElementCatalogueTest, OptionValuesMayBeAnyValue)
{
    auto records = ElementCatalogue::fromJson(parse(R"([
        {"key": "a", "name": "a", "options": {"One": [1, {"x": null}]}, "value": [1, {"x": null}]},
        {"key": "b", "name": "b", "options": {"Half": 0.5}, "value": 0.5},
        {"key": "c", "name": "c", "options": {}, "value": false}
    ])"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->value, parse(R"([1, {"x": null}])"));
    EXPECT_TRUE(records[1]->value.is_number_float());
    EXPECT_EQ(records[2]->value, false);
}

class NotACatalogueTest : public testing::TestWithParam<std::string> { };

TEST_P(NotACatalogueTest, GivesNoRecordsAndLogsNothing)
{
    testsupport::LogCapture log;
    EXPECT_TRUE(ElementCatalogue::fromJson(parse(GetParam())).empty());
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(TopLevels, NotACatalogueTest,
    testing::Values("[]", R"({"key": "k", "name": "n"})", R"("text")", "3", "null", "true"));

struct SkippedCase {
    std::string entry;
    std::string logLine;
};

void PrintTo(const SkippedCase& c, std::ostream* out)
{
    *out << c.entry;
}

class SkippedEntryTest : public testing::TestWithParam<SkippedCase> { };

TEST_P(SkippedEntryTest, IsLeftOutAndNamedInOneLogLine)
{
    const std::string good = R"({"key": "good", "name": "Good", "color": "#FFF"})";
    testsupport::LogCapture log;
    auto records = ElementCatalogue::fromJson(parse("[" + good + ", " + GetParam().entry + ", " + good + "]"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->key, "good");
    EXPECT_EQ(records[1]->key, "good");
    EXPECT_EQ(log.lines(), std::vector<std::string> { GetParam().logLine });
}

INSTANTIATE_TEST_SUITE_P(Kinds, SkippedEntryTest,
    testing::Values(SkippedCase { "3", "SKIPPED CATALOGUE ENTRY 1: not an object" },
        SkippedCase { "[]", "SKIPPED CATALOGUE ENTRY 1: not an object" },
        SkippedCase { "null", "SKIPPED CATALOGUE ENTRY 1: not an object" },
        SkippedCase { R"({"name": "n"})", "SKIPPED CATALOGUE ENTRY 1: \"key\" must be a text" },
        SkippedCase { R"({"key": 7, "name": "n"})", "SKIPPED CATALOGUE ENTRY 1: \"key\" must be a text" },
        SkippedCase { R"({"key": "k"})", "SKIPPED CATALOGUE ENTRY 1 (k): \"name\" must be a text" },
        SkippedCase { R"({"key": "k", "name": null})", "SKIPPED CATALOGUE ENTRY 1 (k): \"name\" must be a text" },
        SkippedCase { R"({"key": "k", "name": "n", "description": 5})", "SKIPPED CATALOGUE ENTRY 1 (k): \"description\" must be a text" },
        SkippedCase { R"({"key": "k", "name": "n", "color": 255})", "SKIPPED CATALOGUE ENTRY 1 (k): \"color\" must be a text or null" },
        SkippedCase { R"({"key": "k", "name": "n", "color": ["#FFF"]})", "SKIPPED CATALOGUE ENTRY 1 (k): \"color\" must be a text or null" },
        SkippedCase { R"({"key": "k", "name": "n", "section": 2})", "SKIPPED CATALOGUE ENTRY 1 (k): \"section\" must be a text or null" },
        SkippedCase { R"({"key": "k", "name": "n", "options": ["a"]})", "SKIPPED CATALOGUE ENTRY 1 (k): \"options\" must be an object or null" },
        SkippedCase { R"({"key": "k", "name": "n", "options": "a"})", "SKIPPED CATALOGUE ENTRY 1 (k): \"options\" must be an object or null" }));

struct UnreadableCase {
    const char* label;
    std::optional<std::string> bytes; // nothing: no file at all
};

void PrintTo(const UnreadableCase& c, std::ostream* out)
{
    *out << c.label;
}

class UnreadableCatalogueTest : public testing::TestWithParam<UnreadableCase> { };

TEST_P(UnreadableCatalogueTest, GivesNoRecords)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "initialDatasource.txt";
    if (GetParam().bytes)
        testsupport::writeBytes(path, *GetParam().bytes);
    EXPECT_TRUE(ElementCatalogue::readFile(path).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableCatalogueTest,
    testing::Values(UnreadableCase { "missing", std::nullopt },
        UnreadableCase { "empty", std::string() },
        UnreadableCase { "invalid utf8", std::string("[{\"key\": \"k\", \"name\": \"\xFF\"}]") },
        UnreadableCase { "invalid json", std::string("[{\"key\": \"k\", \"name\": \"n\"},]") },
        UnreadableCase { "object top level", std::string(R"({"key": "k", "name": "n"})") }), testsupport::LabelName());

TEST(ElementCatalogueTest, ReadsAFile)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "initialDatasource.txt", "\xEF\xBB\xBF[{\"key\": \"k\", \"name\": \"Caf\xC3\xA9\"}]");
    auto records = ElementCatalogue::readFile(folder / "initialDatasource.txt");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->name, "Caf\xC3\xA9");
}

}
