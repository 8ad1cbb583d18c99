/*
 * Decides which edits the hex field takes and which code its finished text commits. filterEdit
 * works out how long the text would be after an edit, before the edit happens, and judges it from
 * that; codeToCommit relies on wholeCode and supplies the fallback. No state is kept between
 * calls.
 */
#include "picker/HexEntryRules.h"

#include "model/HexColor.h"
#include "platform/core/Utf8Text.h"

#include <algorithm>

namespace tintwright {

using core::Utf8Text;

HexEntryRules::Verdict HexEntryRules::filterEdit(std::string_view text, size_t location, size_t length,
    std::string_view replacement)
{
    size_t textLength = Utf8Text::characterCount(text);
    // Clamping the location first keeps the unsigned subtraction on the next line from wrapping
    // round.
    location = std::min(location, textLength);
    length = std::min(length, textLength - location);
    size_t replacementLength = Utf8Text::characterCount(replacement);

    size_t resultingLength = textLength - length + replacementLength;
    // A nine-character paste passes only when it replaces the whole text: over all of "#12" it
    // gives 9, over two of its characters 10.
    if (resultingLength > maximumLength)
        return { false, std::nullopt };
    // A whole code pasted at once goes in as it is, "#" and all.
    if (replacementLength == maximumLength)
        return { true, std::nullopt };

    Verdict verdict;
    // A text of one character always starts with "#": the first character typed lands after it.
    if (resultingLength == 1) {
        size_t start = Utf8Text::byteOffsetOfCharacter(text, location);
        size_t end = Utf8Text::byteOffsetOfCharacter(text, location + length);
        verdict.textToSetFirst = std::string(text.substr(0, start)) + "#" + std::string(text.substr(end));
    }
    verdict.accept = std::all_of(replacement.begin(), replacement.end(), HexColor::isHexDigit);
    return verdict;
}

std::string_view HexEntryRules::codeToCommit(std::string_view text)
{
    return wholeCode(text).value_or(fallbackCode);
}

std::optional<std::string_view> HexEntryRules::wholeCode(std::string_view text)
{
    if (Utf8Text::characterCount(text) == maximumLength || HexColor::isColorCode(text))
        return text;
    return std::nullopt;
}

}
