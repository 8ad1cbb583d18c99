// The hex field's edit filter against a model of the field: whatever the text, range and replacement,
// an accepted edit leaves at most nine characters, an accepted short edit only adds allowed characters,
// and the text set first appears exactly when the edit would leave one character; a commit hands over
// the text itself or the fallback.
#include "picker/HexEntryRules.h"

#include <cstdlib>
#include <string>
#include <string_view>

using tintwright::HexEntryRules;

namespace {

// The field's text after an accepted edit (the model): the range cut to the text, replaced. Texts are
// ASCII here, so characters are bytes.
std::string applied(std::string_view text, size_t location, size_t length, std::string_view replacement)
{
    location = std::min(location, text.size());
    length = std::min(length, text.size() - location);
    return std::string(text.substr(0, location)) + std::string(replacement) + std::string(text.substr(location + length));
}

bool onlyAllowed(std::string_view text)
{
    return text.find_first_not_of(HexEntryRules::allowedCharacters) == std::string_view::npos;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    size_t location = data[0] % 12;
    size_t length = data[1] % 12;
    size_t split = 2 + (data[2] % (size - 2));
    std::string text, replacement;
    for (size_t i = 3; i < size; ++i)
        (i < split ? text : replacement).push_back(static_cast<char>(data[i] & 0x7f));
    if (text.size() > HexEntryRules::maximumLength)
        text.resize(HexEntryRules::maximumLength);

    auto verdict = HexEntryRules::filterEdit(text, location, length, replacement);
    std::string after = applied(text, location, length, replacement);
    if (verdict.accept && after.size() > HexEntryRules::maximumLength)
        abort();
    if (verdict.accept && replacement.size() != HexEntryRules::maximumLength && !onlyAllowed(replacement))
        abort();
    if (!verdict.accept && after.size() <= HexEntryRules::maximumLength && onlyAllowed(replacement))
        abort();
    if (verdict.textToSetFirst.has_value() != (after.size() == 1))
        abort();
    if (verdict.textToSetFirst && *verdict.textToSetFirst != applied(text, location, length, "#"))
        abort();

    // A commit hands over the text itself or the fallback: nine characters always as they are, fewer
    // than a short code never.
    auto code = HexEntryRules::codeToCommit(text);
    if (code != text && code != HexEntryRules::fallbackCode)
        abort();
    if (text.size() == HexEntryRules::maximumLength && code != text)
        abort();
    if (text.size() < 3 && code != HexEntryRules::fallbackCode)
        abort();
    return 0;
}
