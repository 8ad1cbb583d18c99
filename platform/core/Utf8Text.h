#pragma once

#include <cstddef>
#include <string_view>

namespace core {

// Counting and indexing UTF-8 text by characters (code points), as the platform's ranges and lengths
// do. Text that is not valid UTF-8 is still counted, never read past its end: each byte that starts no
// valid character counts as one character of its own.
class Utf8Text {
public:
    static size_t characterCount(std::string_view text);
    // The byte offset of the character at `index`; the text's size when it has `index` characters or
    // fewer.
    static size_t byteOffsetOfCharacter(std::string_view text, size_t index);
    // The length in UTF-16 units, where a character beyond the basic plane takes two.
    static size_t utf16Length(std::string_view text);
};

}
