/*
 * Checks what the JSON parser keeps, what it refuses and where its nesting limit lies. Accepted
 * texts are examined value by value, while the refused ones run as one parameterised test with a
 * label for each case.
 */
#include "platform/core/Json.h"

#include "tests/support/CaseNames.h"
#include "tests/support/Succeeded.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds arrays inside each other, so nested(2) gives "[[]]".
std::string nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonTest, KeepsKindsAndExplicitNulls)
{
    auto value = core::Json::parse(R"({"i": 3, "r": 2.5, "one": 1.0, "t": "x", "b": true, "n": null, "a": [], "o": {}})");
    ASSERT_TRUE(testsupport::succeeded(value));
    EXPECT_TRUE((*value)["i"].is_number_integer());
    EXPECT_TRUE((*value)["r"].is_number_float());
    EXPECT_TRUE((*value)["one"].is_number_float()) << "1.0 stays a real";
    EXPECT_TRUE((*value)["t"].is_string());
    EXPECT_TRUE((*value)["b"].is_boolean());
    ASSERT_TRUE(value->contains("n"));
    EXPECT_TRUE((*value)["n"].is_null());
    EXPECT_TRUE((*value)["a"].is_array());
    EXPECT_TRUE((*value)["o"].is_object());
}

TEST(JsonTest, ReadsUtf8Texts)
{
    // The first text holds the two UTF-8 bytes of U+00E9 directly, the second the JSON escape for
    // it. Both must come out as C3 A9.
    auto value = core::Json::parse("[\"Caf\xC3\xA9\", \"\\u00e9\"]");
    ASSERT_TRUE(testsupport::succeeded(value));
    EXPECT_EQ((*value)[0], "Caf\xC3\xA9");
    EXPECT_EQ((*value)[1], "\xC3\xA9");
}

struct RejectCase {
    const char* label;
    std::string bytes;
};

// googletest finds this by argument lookup and prints the label instead of the bytes, which run to
// 400000 characters in the deepest case.
void PrintTo(const RejectCase& c, std::ostream* out)
{
    *out << c.label;
}

class JsonRejectsTest : public testing::TestWithParam<RejectCase> { };

TEST_P(JsonRejectsTest, GivesNothing)
{
    EXPECT_FALSE(core::Json::parse(GetParam().bytes).ok());
}

INSTANTIATE_TEST_SUITE_P(NotJson, JsonRejectsTest,
    testing::Values(RejectCase { "empty", "" }, RejectCase { "unclosed array", "[" },
        RejectCase { "missing value", "{\"a\":}" }, RejectCase { "trailing comma", "[1,]" },
        RejectCase { "bad literal", "nul" }, RejectCase { "trailing text", "[] x" },
        RejectCase { "single quotes", "{'a': 1}" },
        RejectCase { "invalid utf8 in a text", "[\"\xFF\"]" },
        RejectCase { "truncated utf8", "[\"\xC3\"]" },
        RejectCase { "invalid byte outside texts", "\xFF[]" },
        RejectCase { "number too large", "[1e999999]" },
        RejectCase { "one level too deep", nested(core::Json::maxDepth + 1) },
        RejectCase { "far too deep", nested(200000) }),
    testsupport::LabelName());

TEST(JsonTest, AcceptsNestingUpToTheLimit)
{
    EXPECT_TRUE(testsupport::succeeded(core::Json::parse(nested(core::Json::maxDepth))));
}

TEST(JsonTest, BracketsInsideTextsDoNotCountAsNesting)
{
    // Twice the limit in brackets, all within a text, so a depth check that counted raw characters
    // would refuse it. The escaped quote after them does not end the text, so the "{{" behind it
    // must not count either.
    std::string brackets(core::Json::maxDepth * 2, '[');
    auto parsed = core::Json::parse("[\"" + brackets + "\\\"{{\", \"]]]]\"]");
    ASSERT_TRUE(testsupport::succeeded(parsed));
    EXPECT_EQ((*parsed)[0].get<std::string>(), brackets + "\"{{");
    EXPECT_EQ((*parsed)[1].get<std::string>(), "]]]]");
}

}
