// The hex entry field's rules on their own: the edit filter's verdicts and the code a finished entry
// commits.

#include "picker/HexEntryRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using tintwright::HexEntryRules;

namespace {

struct FilterCase {
    std::string_view name;
    std::string_view text;
    size_t location;
    size_t length;
    std::string_view replacement;
    bool accept;
    std::optional<std::string> textToSetFirst;
};

void PrintTo(const FilterCase& filterCase, std::ostream* out)
{
    *out << filterCase.name;
}

class HexEntryFilterTest : public ::testing::TestWithParam<FilterCase> { };

TEST_P(HexEntryFilterTest, Verdict)
{
    const FilterCase& c = GetParam();
    HexEntryRules::Verdict verdict = HexEntryRules::filterEdit(c.text, c.location, c.length, c.replacement);
    EXPECT_EQ(verdict.accept, c.accept);
    EXPECT_EQ(verdict.textToSetFirst, c.textToSetFirst);
}

INSTANTIATE_TEST_SUITE_P(Cases, HexEntryFilterTest,
    ::testing::Values(
        // A first character: the field becomes "#" first, then takes the character if it is allowed.
        FilterCase { "DigitIntoEmpty", "", 0, 0, "A", true, "#" },
        FilterCase { "LetterOutsideHexIntoEmpty", "", 0, 0, "G", false, "#" },
        FilterCase { "HashIntoEmpty", "", 0, 0, "#", false, "#" },
        FilterCase { "DigitOverWholeText", "#FFFFFFFF", 0, 9, "5", true, "#" },
        FilterCase { "DigitOverSingleCharacter", "A", 0, 1, "B", true, "#" },
        // A deletion that leaves one character turns the deleted range into "#".
        FilterCase { "DeleteBackToHash", "#A", 1, 1, "", true, "##" },
        FilterCase { "DeleteFirstOfTwo", "12", 0, 1, "", true, "#2" },
        // Deleting down to nothing is a plain deletion.
        FilterCase { "DeleteTheHash", "#", 0, 1, "", true, std::nullopt },
        FilterCase { "ClearEverything", "#FFFFFFFF", 0, 9, "", true, std::nullopt },
        // Lengths.
        FilterCase { "TenthCharacter", "#FFFFFFFF", 9, 0, "1", false, std::nullopt },
        FilterCase { "NinthCharacter", "#FFFFFFF", 8, 0, "1", true, std::nullopt },
        FilterCase { "PasteTooLongRefusedWhole", "#FF", 3, 0, "1234567", false, std::nullopt },
        FilterCase { "TenCharactersIntoEmpty", "", 0, 0, "#123456789", false, std::nullopt },
        // Nine characters at once go in unchecked, "#" and anything else included.
        FilterCase { "NineCharacterCodeIntoEmpty", "", 0, 0, "#12345678", true, std::nullopt },
        FilterCase { "NineCharacterCodeOverWholeText", "#FFFFFFFF", 0, 9, "#12345678", true, std::nullopt },
        FilterCase { "NineCharactersOfAnything", "", 0, 0, "zz!! zz!?", true, std::nullopt },
        FilterCase { "NineNonAsciiCharacters", "", 0, 0, "ééééééééé", true, std::nullopt },
        // Anything shorter is checked character by character: "#" is not among them.
        FilterCase { "SevenCharacterCodeWithHash", "", 0, 0, "#FF8800", false, std::nullopt },
        FilterCase { "SixDigitsWithoutHash", "", 0, 0, "FF8800", true, std::nullopt },
        FilterCase { "LowerCaseDigits", "#12", 3, 0, "abcdef", true, std::nullopt },
        FilterCase { "SpaceInPaste", "#", 1, 0, "FF 00", false, std::nullopt },
        FilterCase { "NonAsciiCharacter", "#", 1, 0, "é", false, std::nullopt },
        // Characters, not bytes, count towards the limit.
        FilterCase { "EightDigitsAfterNonAscii", "é", 1, 0, "12345678", true, std::nullopt },
        FilterCase { "NonAsciiReplacedByOne", "#é", 1, 1, "", true, "##" },
        // A range past the text is cut to it.
        FilterCase { "RangePastTheEnd", "#A", 5, 3, "B", true, std::nullopt },
        FilterCase { "RangeRunningPastTheEnd", "#AB", 1, 10, "", true, "##" }),
    [](const auto& info) { return std::string(info.param.name); });

struct CommitCase {
    std::string_view text;
    std::string_view committed;
};

TEST(HexEntryCommitTest, NineCharactersAndWholeCodesAreCommittedAsTheyAre)
{
    const CommitCase cases[] = {
        { "#FF0000FF", "#FF0000FF" },
        { "#ff8800cc", "#ff8800cc" },
        { "zz!! zz!?", "zz!! zz!?" },
        { "ééééééééé", "ééééééééé" },
        { "#FF8800", "#FF8800" },
        { "FF8800", "FF8800" },
        { "#abc", "#abc" },
        { "abc", "abc" },
        { "FF0000FF", "FF0000FF" },
        { "#FF0000FFF", "#FFFFFFFF" },
        { "#FF88", "#FFFFFFFF" },
        { "#FF880", "#FFFFFFFF" },
        { "#FF8800C", "#FFFFFFFF" },
        { "##abc", "#FFFFFFFF" },
        { "abc#", "#FFFFFFFF" },
        { "#GG8800", "#FFFFFFFF" },
        { "#FF 800", "#FFFFFFFF" },
        { "#", "#FFFFFFFF" },
        { "", "#FFFFFFFF" },
    };
    for (const CommitCase& c : cases)
        EXPECT_EQ(HexEntryRules::codeToCommit(c.text), c.committed) << c.text;
}

}
