/*
 * Measures UTF-8 text by stepping through it with one shared decoder, whose step is at least one
 * byte, so each loop ends whatever the bytes are.
 */
#include "platform/core/Utf8Text.h"

#include <glib.h>

namespace core {

namespace {

struct Character {
    size_t bytes;
    bool beyondBasicPlane;
};

// The character that starts at `offset`: its length in bytes (1 for a byte that starts no valid
// character), and whether it lies beyond the basic plane.
Character characterAt(std::string_view text, size_t offset)
{
    const char* start = text.data() + offset;
    gunichar character = g_utf8_get_char_validated(start, static_cast<gssize>(text.size() - offset));
    // GLib's -1 (invalid) and -2 (cut off at the end) must be caught before the line below, where
    // both would pass as characters above 0xFFFF.
    if (character == static_cast<gunichar>(-1) || character == static_cast<gunichar>(-2))
        return { 1, false };
    return { static_cast<size_t>(g_unichar_to_utf8(character, nullptr)), character > 0xFFFF };
}

}

size_t Utf8Text::characterCount(std::string_view text)
{
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); offset += characterAt(text, offset).bytes)
        ++count;
    return count;
}

// For "aé€" the steps are 1, 2 and 3 bytes, so index 2 gives 3, and an index of 3 or more gives 6.
size_t Utf8Text::byteOffsetOfCharacter(std::string_view text, size_t index)
{
    size_t offset = 0;
    for (size_t count = 0; count < index && offset < text.size(); ++count)
        offset += characterAt(text, offset).bytes;
    return offset;
}

size_t Utf8Text::utf16Length(std::string_view text)
{
    size_t units = 0;
    for (size_t offset = 0; offset < text.size();) {
        Character character = characterAt(text, offset);
        units += character.beyondBasicPlane ? 2 : 1;
        offset += character.bytes;
    }
    return units;
}

}
