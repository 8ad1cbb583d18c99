/*
 * Checks the rules for theme names on strings alone, with no device root or files. A table of
 * names goes through ThemeName::problem, one test for each row; it answers with an empty string
 * for a good name and with a message otherwise. A separate test covers ThemeName::same, which
 * decides whether two spellings are one name.
 */
#include "library/ThemeName.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using tintwright::ThemeName;

namespace {

struct NameCase {
    const char* label;
    std::string name;
    const char* problem; // part of the message; null when the name is fine
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.label;
}

class ThemeNameRules : public testing::TestWithParam<NameCase> { };

TEST_P(ThemeNameRules, RefusesWhatCannotBeAFolderOnThePhone)
{
    auto problem = ThemeName::problem(GetParam().name);
    // The null check has to come first, since find would read through the pointer.
    if (GetParam().problem)
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
    else
        EXPECT_EQ(problem, "");
}

// The name with a NUL is built with its length, 3; from the literal alone the string would end at
// "a" and pass as a good name.
INSTANTIATE_TEST_SUITE_P(Names, ThemeNameRules,
    testing::Values(NameCase { "plain", "Night", nullptr }, NameCase { "spaces and digits", "Night 2", nullptr },
        NameCase { "one character", "x", nullptr }, NameCase { "sixty four characters", std::string(64, 'a'), nullptr },
        // 64 characters of two bytes each: characters count, not bytes.
        NameCase { "sixty four accented characters", [] { std::string s; for (int i = 0; i < 64; ++i) s += "\xC3\xA9"; return s; }(), nullptr },
        NameCase { "emoji", "Nuit \xF0\x9F\x8C\x99", nullptr }, NameCase { "dot inside", "v1.2", nullptr },
        NameCase { "empty", "", "empty" }, NameCase { "sixty five characters", std::string(65, 'a'), "at most 64" },
        NameCase { "slash", "day/night", "\"/\"" }, NameCase { "only a slash", "/", "\"/\"" },
        NameCase { "nul", std::string("a\0b", 3), "control" }, NameCase { "newline", "a\nb", "control" },
        NameCase { "tab", "a\tb", "control" }, NameCase { "delete", "a\x7F", "control" },
        NameCase { "C1 control", "a\xC2\x85", "control" }, NameCase { "dot", ".", "\".\"" },
        NameCase { "dot dot", "..", "\"..\"" }, NameCase { "hidden", ".night", "start with" },
        NameCase { "broken UTF-8", "caf\xC3", "UTF-8" }),
    testsupport::LabelName());

TEST(ThemeNameFolding, NamesThatDifferOnlyInCaseAreOne)
{
    EXPECT_TRUE(ThemeName::same("Night", "NIGHT"));
    // The literal is split because a hex escape takes as many hex digits as follow, and the "e"
    // would become part of \x9F.
    EXPECT_TRUE(ThemeName::same("Stra\xC3\x9F" "e", "STRASSE")); // folding, not just lower-casing: ß is ss
    EXPECT_TRUE(ThemeName::same("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89")); // Été, éTÉ
    EXPECT_FALSE(ThemeName::same("Night", "Night 2"));
    EXPECT_FALSE(ThemeName::same("", "Night"));
}

}
