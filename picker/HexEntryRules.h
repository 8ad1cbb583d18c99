#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tintwright {

// What the hex entry field lets the user type, and which code a finished entry stands for. Pure rules
// over texts, so they can be checked on their own; the picker applies them to its field. Lengths and
// positions count characters (UTF-8 code points), as the field's ranges do.
class HexEntryRules {
public:
    // "#" and eight hex digits.
    static constexpr size_t maximumLength = 9;
    // The characters typed or pasted text may contain (a nine-character paste is not looked at): those
    // HexColor::isHexDigit takes, listed, for checking the rules against (the rules themselves ask
    // HexColor).
    static constexpr std::string_view allowedCharacters = "ABCDEFabcdef0123456789";
    // What an entry that is neither nine characters nor a whole code commits to: opaque white.
    static constexpr std::string_view fallbackCode = "#FFFFFFFF";

    struct Verdict {
        bool accept { false };
        // When the edit would leave a single character, the field first takes this text (the replaced
        // range turned into "#"), whether or not the edit is then accepted. The accepted edit is then
        // applied where the field's insertion point is, after this text.
        std::optional<std::string> textToSetFirst;
        bool operator==(const Verdict&) const = default;
    };

    // The edit filter: may `replacement` replace the `length` characters at `location` of `text`?
    // A range reaching past the text is cut to it.
    static Verdict filterEdit(std::string_view text, size_t location, size_t length, std::string_view replacement);

    // The code a finished entry commits: the text itself when it is exactly nine characters long
    // (whatever they are, as a pasted code goes in) or a whole code of 3, 6 or 8 hex digits with or
    // without one leading "#" (what "Select Color" would read the same way); the fallback for anything
    // else: an empty field, a "#" alone, a code still being typed.
    static std::string_view codeToCommit(std::string_view text);
    // The text itself when it is a code as codeToCommit takes it (nine characters, or a whole code of 3,
    // 6 or 8 hex digits); nothing while it is not one.
    static std::optional<std::string_view> wholeCode(std::string_view text);
};

}
