/*
 * Checks how catalogue JSON becomes theme elements, at two levels. The fromJson tests hand over
 * parsed JSON and expect a list: a bad entry is dropped with one log line, while a top level that
 * is not an array gives an empty list in silence. The readFile tests put bytes in a temporary
 * folder and expect a failed result, with the path and a reason, when nothing usable comes out.
 * Where the log matters, the LogCapture is created before the call under test, so that it is in
 * place when lines are written.
 */
#include "model/ElementCatalogue.h"

#include "platform/core/Json.h"
#include "tests/model/Records.h"
#include "tests/support/CaseNames.h"
#include "tests/support/Catalogue.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>

using core::Value;
using tintwright::ElementCatalogue;

namespace {

// A text that does not parse marks the test as failed but does not end it, because EXPECT carries
// on where ASSERT would return, and ASSERT cannot be used in a function that returns a value. The
// caller then works on with an empty Value.
Value parse(const std::string& json)
{
    auto value = core::Json::parse(json);
    EXPECT_TRUE(testsupport::succeeded(value)) << json;
    return value.valueOr(Value());
}

// Compares the whole record at once by turning it back into JSON with asJson. A color, options or
// section that the record lacks must therefore be written as null in the expected text, not left
// out.
void expectFields(const tintwright::ThemeElement& record, const Value& expected)
{
    EXPECT_EQ(testsupport::asJson(record), expected);
}

// The first entry is a colour element and the second an option element, so both kinds are seen
// side by side. The first also has a member named extra, which must not cause the entry to be
// dropped.
TEST(ElementCatalogueTest, MakesOneRecordPerEntryInOrderWithTheSevenFields)
{
    auto records = ElementCatalogue::fromJson(parse(R"([
        {"key": "list-background-image", "name": "Background", "description": "Behind the balloons",
         "color": "#F6F4EFFF", "options": null, "value": null, "section": "Conversation", "extra": 1},
        {"key": "balloon-style", "name": "Balloon Shape", "description": "Outline",
         "color": null, "options": {"Rounded": "rounded", "Square": "square"}, "value": "rounded", "section": "Options"}
    ])"));
    // A wrong count ends the test here, so the indexing below cannot run past the end of the list.
    ASSERT_EQ(records.size(), 2u);
    expectFields(*records[0], parse(R"({"key": "list-background-image", "name": "Background",
        "description": "Behind the balloons", "color": "#F6F4EFFF", "options": null, "value": null, "section": "Conversation"})"));
    expectFields(*records[1], parse(R"({"key": "balloon-style", "name": "Balloon Shape", "description": "Outline",
        "color": null, "options": {"Rounded": "rounded", "Square": "square"}, "value": "rounded", "section": "Options"})"));
    EXPECT_FALSE(records[0]->isOptionElement());
    EXPECT_TRUE(records[1]->isOptionElement());
}

// The first entry leaves out description and the second gives it as null, and both must come out
// as the same empty text. The other absent members stay unset, or null in the case of value.
TEST(ElementCatalogueTest, MissingMembersCountAsNullAndADescriptionReadsAsEmpty)
{
    testsupport::LogCapture log;
    auto records = ElementCatalogue::fromJson(parse(R"([{"key": "k", "name": "n"}, {"key": "k2", "name": "n2", "description": null}])"));
    ASSERT_EQ(records.size(), 2u);
    for (const auto& record : records) {
        EXPECT_EQ(record->description, "");
        EXPECT_FALSE(record->color);
        EXPECT_FALSE(record->isOptionElement());
        EXPECT_TRUE(record->value.is_null());
        EXPECT_FALSE(record->section);
    }
    // Filing them says so, not reading them.
    EXPECT_TRUE(log.lines().empty());
}

// What makes an option element is that options is present, not that it holds a choice. An empty
// object therefore gives a list that exists but is empty, and looking up a title in it finds
// nothing.
TEST(ElementCatalogueTest, AnEmptyOptionObjectStillMakesAnOptionElement)
{
    auto records = ElementCatalogue::fromJson(parse(R"([{"key": "k", "name": "n", "options": {}, "value": 1, "section": "S"}])"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0]->isOptionElement());
    EXPECT_TRUE(records[0]->options->empty());
    EXPECT_EQ(records[0]->optionTitled(""), nullptr);
}

// Neither an option's value nor the default value is limited to text. A list with a null inside
// must survive unchanged, 0.5 must stay a real number, and false must stay false rather than be
// taken for a missing value.
TEST(ElementCatalogueTest, OptionValuesMayBeAnyValue)
{
    auto records = ElementCatalogue::fromJson(parse(R"([
        {"key": "a", "name": "a", "options": {"One": [1, {"x": null}]}, "value": [1, {"x": null}]},
        {"key": "b", "name": "b", "options": {"Half": 0.5}, "value": 0.5},
        {"key": "c", "name": "c", "options": {}, "value": false}
    ])"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->value, parse(R"([1, {"x": null}])"));
    // optionTitled returns null for a title it does not find, so this must hold before the next
    // line follows the pointer.
    ASSERT_NE(records[0]->optionTitled("One"), nullptr);
    EXPECT_EQ(records[0]->optionTitled("One")->value, parse(R"([1, {"x": null}])"));
    EXPECT_TRUE(records[1]->value.is_number_float());
    EXPECT_EQ(records[2]->value, false);
}

// The parameter is a whole JSON text, not a single entry.
class NotACatalogueTest : public testing::TestWithParam<std::string> { };

// fromJson does not tell an empty array from a top level of the wrong kind: both give an empty
// list and no log line. It is readFile that turns these into failures with separate reasons, as
// the cases further down show.
TEST_P(NotACatalogueTest, GivesNoRecordsAndLogsNothing)
{
    testsupport::LogCapture log;
    EXPECT_TRUE(ElementCatalogue::fromJson(parse(GetParam())).empty());
    EXPECT_TRUE(log.lines().empty());
}

// The object here would be a usable entry inside an array, yet on its own it must not be taken as
// a catalogue of one.
INSTANTIATE_TEST_SUITE_P(TopLevels, NotACatalogueTest,
    testing::Values("[]", R"({"key": "k", "name": "n"})", R"("text")", "3", "null", "true"));

// One bad entry and the exact line expected in the log for it. The entry is JSON text that the
// test pastes into an array.
struct SkippedCase {
    std::string entry;
    std::string logLine;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter, so a
// failing case is named by its entry text.
void PrintTo(const SkippedCase& c, std::ostream* out)
{
    *out << c.entry;
}

class SkippedEntryTest : public testing::TestWithParam<SkippedCase> { };

// The entry under test stands between two good ones. That shows that a bad entry costs only
// itself: reading goes on after it, and the neighbours keep their order.
TEST_P(SkippedEntryTest, IsLeftOutAndNamedInOneLogLine)
{
    // This entry has index 0, so the one under test has index 1, which is the number in each
    // expected log line. Its key also serves the repeated-key case, so changing it means changing
    // that case too.
    const std::string before = R"({"key": "before", "name": "Before", "color": "#FFF", "section": "S"})";
    const std::string after = R"({"key": "after", "name": "After", "color": "#FFF", "section": "S"})";
    testsupport::LogCapture log;
    auto records = ElementCatalogue::fromJson(parse("[" + before + ", " + GetParam().entry + ", " + after + "]"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->key, "before");
    EXPECT_EQ(records[1]->key, "after");
    // Comparing the full list of lines also fails if a second line is logged for the same entry,
    // or a line for one of its neighbours.
    EXPECT_EQ(log.lines(), std::vector<std::string> { GetParam().logLine });
}

// The key appears in brackets after the index only when it could be read as text. An entry with no
// key, or with 7 as its key, is named by index alone.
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
        SkippedCase { R"({"key": "k", "name": "n", "options": "a"})", "SKIPPED CATALOGUE ENTRY 1 (k): \"options\" must be an object or null" },
        // Keys the save writes itself would be overridden by it, or override it.
        SkippedCase { R"({"key": "name", "name": "n", "color": "#FFF"})", "SKIPPED CATALOGUE ENTRY 1 (name): \"key\" names an entry the save writes itself" },
        SkippedCase { R"({"key": "theme-version", "name": "n", "options": {"One": 1}, "value": 1})", "SKIPPED CATALOGUE ENTRY 1 (theme-version): \"key\" names an entry the save writes itself" },
        SkippedCase { R"({"key": "description", "name": "n"})", "SKIPPED CATALOGUE ENTRY 1 (description): \"key\" names an entry the save writes itself" },
        SkippedCase { R"({"key": "retina", "name": "n", "options": {"Yes": true}, "value": true})", "SKIPPED CATALOGUE ENTRY 1 (retina): \"key\" names an entry the save writes itself" },
        SkippedCase { R"({"key": "green-balloon-colors", "name": "n", "color": "#FFF"})", "SKIPPED CATALOGUE ENTRY 1 (green-balloon-colors): \"key\" names an entry the save writes itself" },
        SkippedCase { R"({"key": "blue-balloon-colors", "name": "n", "color": "#FFF"})", "SKIPPED CATALOGUE ENTRY 1 (blue-balloon-colors): \"key\" names an entry the save writes itself" },
        SkippedCase { R"({"key": "gray-balloon-colors", "name": "n", "color": "#FFF"})", "SKIPPED CATALOGUE ENTRY 1 (gray-balloon-colors): \"key\" names an entry the save writes itself" },
        // The second of two entries with one key: an edit of the first would be lost in the save.
        SkippedCase { R"({"key": "before", "name": "Again", "color": "#000"})", "SKIPPED CATALOGUE ENTRY 1 (before): \"key\" repeats the key of entry 0" }));

// The reserved keys are matched exactly: another letter case, a suffix such as _1 or one more
// character makes a different key. The entries have neither color nor options, which is no reason
// to skip them either.
TEST(ElementCatalogueTest, KeysLikeTheSavesOwnButNotTheirsAreKept)
{
    testsupport::LogCapture log;
    auto records = ElementCatalogue::fromJson(parse(R"([
        {"key": "Name", "name": "n", "section": "S"}, {"key": "green-balloon-colors_1", "name": "n", "section": "S"},
        {"key": "red-balloon-colors ", "name": "n", "section": "S"}, {"key": "retina2", "name": "n", "section": "S"}])"));
    EXPECT_EQ(records.size(), 4u);
    EXPECT_TRUE(log.lines().empty());
}

// One state of the file on disk and the reason expected for it. The optional keeps a missing file
// apart from an empty one, since the two give different reasons.
struct UnreadableCase {
    const char* label;
    std::optional<std::string> bytes; // nothing: no file at all
    std::string reason;
};

void PrintTo(const UnreadableCase& c, std::ostream* out)
{
    *out << c.label;
}

class UnreadableCatalogueTest : public testing::TestWithParam<UnreadableCase> { };

// The message is compared in full, so the path and the fixed words around the reason are part of
// what callers can rely on.
TEST_P(UnreadableCatalogueTest, GivesNothingAndNamesTheFileAndTheReason)
{
    testsupport::TemporaryFolder folder;
    auto path = folder / "initialDatasource.txt";
    // Without bytes nothing is written, and the path in the new temporary folder leads to no file.
    if (GetParam().bytes)
        testsupport::writeBytes(path, *GetParam().bytes);
    testsupport::LogCapture log;
    auto records = ElementCatalogue::readFile(path);
    ASSERT_FALSE(records.ok());
    EXPECT_EQ(records.failure().message(), "the element catalogue " + path.string() + " cannot be used: " + GetParam().reason);
}

// Byte positions count from 1. In the UTF-8 case 23 bytes come before the byte FF, so it is byte
// 24. In the JSON case the comma is byte 27 and the bracket that wrongly follows it is byte 28.
// The 600 brackets go past the limit of 512 levels. In the last case one entry is not an object
// and the other has a reserved key, so nothing is left.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableCatalogueTest,
    testing::Values(UnreadableCase { "missing", std::nullopt, "No such file or directory" },
        UnreadableCase { "empty", std::string(), "the file is empty" },
        UnreadableCase { "invalid utf8", std::string("[{\"key\": \"k\", \"name\": \"\xFF\"}]"), "not valid UTF-8 (byte 24)" },
        UnreadableCase { "invalid json", std::string("[{\"key\": \"k\", \"name\": \"n\"},]"), "not JSON (byte 28)" },
        UnreadableCase { "too deep", std::string(600, '[') + std::string(600, ']'), "nested deeper than 512 levels" },
        UnreadableCase { "object top level", std::string(R"({"key": "k", "name": "n"})"), "not a JSON array of elements" },
        UnreadableCase { "no elements", std::string("[]"), "no usable element in it" },
        UnreadableCase { "every entry skipped", std::string(R"([3, {"key": "retina", "name": "n"}])"), "no usable element in it" }),
    testsupport::LabelName());

// A folder cannot be described as bytes in an UnreadableCase, so it has a test of its own.
TEST(UnreadableCatalogueTest, AFolderInItsPlaceIsRefused)
{
    testsupport::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "folder");
    auto records = ElementCatalogue::readFile(folder / "folder");
    ASSERT_FALSE(records.ok());
    EXPECT_EQ(records.failure().message(), "the element catalogue " + (folder / "folder").string() + " cannot be used: not a file");
}

TEST(ElementCatalogueTest, ReadsAFile)
{
    testsupport::TemporaryFolder folder;
    // The text starts with a UTF-8 byte order mark, which must be passed over and not reported as
    // bad JSON. The two bytes C3 A9 are one accented letter and must reach the name unchanged.
    testsupport::writeBytes(folder / "initialDatasource.txt", "\xEF\xBB\xBF[{\"key\": \"k\", \"name\": \"Caf\xC3\xA9\", \"section\": \"S\"}]");
    auto records = testsupport::catalogueRecords(folder / "initialDatasource.txt");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->name, "Caf\xC3\xA9");
}

}
