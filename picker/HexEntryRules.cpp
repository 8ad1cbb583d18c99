/*
 * Decides what may be typed into a hex colour field and what a finished text stands for, without
 * touching a field itself. filterEdit judges one edit from the text as it was before it;
 * codeToCommit wraps wholeCode, adding the fallback for a text that is no code.
 */
#include "picker/HexEntryRules.h"

#include "platform/core/Utf8Text.h"

#include <algorithm>
#include <cctype>

namespace tintwright {

using core::Utf8Text;

HexEntryRules::Verdict HexEntryRules::filterEdit(std::string_view text, size_t location, size_t length,
    std::string_view replacement)
{
    size_t textLength = Utf8Text::characterCount(text);
    // Clamping the location first keeps the unsigned subtraction below from wrapping.
    location = std::min(location, textLength);
    length = std::min(length, textLength - location);
    size_t replacementLength = Utf8Text::characterCount(replacement);

    size_t resultingLength = textLength - length + replacementLength;
    if (resultingLength > maximumLength)
        return { false, std::nullopt };
    // A whole code pasted at once goes in as it is, "#" and all.
    if (replacementLength == maximumLength)
        return { true, std::nullopt };

    Verdict verdict;
    // A text of one character always starts with "#": the first character typed lands after it.
    if (resultingLength == 1) {
        // Typing "A" into an empty field: both offsets are 0, so the field first takes "#", and
        // the accepted "A" then makes it "#A".
        size_t start = Utf8Text::byteOffsetOfCharacter(text, location);
        size_t end = Utf8Text::byteOffsetOfCharacter(text, location + length);
        verdict.textToSetFirst = std::string(text.substr(0, start)) + "#" + std::string(text.substr(end));
    }
    // An empty replacement, a deletion, passes because all_of holds for an empty range.
    verdict.accept = std::all_of(replacement.begin(), replacement.end(),
        [](char c) { return allowedCharacters.find(c) != std::string_view::npos; });
    return verdict;
}

std::string_view HexEntryRules::codeToCommit(std::string_view text)
{
    return wholeCode(text).value_or(fallbackCode);
}

std::optional<std::string_view> HexEntryRules::wholeCode(std::string_view text)
{
    if (Utf8Text::characterCount(text) == maximumLength)
        return text;
    std::string_view digits = text.starts_with('#') ? text.substr(1) : text;
    bool whole = (digits.size() == 3 || digits.size() == 6 || digits.size() == 8)
        && std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!whole)
        return std::nullopt;
    return text;
}

}
