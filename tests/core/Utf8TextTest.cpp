// Characters of UTF-8 text counted and found, valid or not: what the text field's ranges, the hex
// field's rules and the colour codec's lengths all rest on.

#include "platform/core/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::Utf8Text;

struct Case {
    std::string text;
    size_t characters;
    size_t utf16Units;
    // The byte offset of each character, then the text's size.
    std::vector<size_t> offsets;
};

TEST(Utf8TextTest, CountsAndFindsCharactersValidOrNot)
{
    const Case cases[] = {
        { "", 0, 0, { 0 } },
        { "#FF8800", 7, 7, { 0, 1, 2, 3, 4, 5, 6, 7 } },
        { "é€", 2, 2, { 0, 2, 5 } },
        // Beyond the basic plane: one character, two UTF-16 units.
        { "a\xF0\x9F\x98\x80" "b", 3, 4, { 0, 1, 5, 6 } },
        // Broken text: each byte that starts no character is one of its own, and nothing is read past
        // the end of a cut-off sequence.
        { "\xFF", 1, 1, { 0, 1 } },
        { "a\xC3", 2, 2, { 0, 1, 2 } },
        { "\xE2\x82", 2, 2, { 0, 1, 2 } },
        { "\x80\x80z", 3, 3, { 0, 1, 2, 3 } },
        { "\xC0\xAF", 2, 2, { 0, 1, 2 } },
        { std::string("a\0b", 3), 3, 3, { 0, 1, 2, 3 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(Utf8Text::characterCount(c.text), c.characters);
        EXPECT_EQ(Utf8Text::utf16Length(c.text), c.utf16Units);
        for (size_t index = 0; index < c.offsets.size(); ++index)
            EXPECT_EQ(Utf8Text::byteOffsetOfCharacter(c.text, index), c.offsets[index]) << index;
        EXPECT_EQ(Utf8Text::byteOffsetOfCharacter(c.text, c.offsets.size() + 5), c.text.size());
    }
}

}
