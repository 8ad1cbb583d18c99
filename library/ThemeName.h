#pragma once

#include <string>
#include <string_view>

namespace tintwright {

// The rules for a theme's name. The name is the theme's folder on the phone, so it must be a plain folder
// name there: 1 to 64 characters of UTF-8 text, no "/", no NUL or other control character, not "." or
// "..", not starting with "." (a hidden folder, where the program also keeps its unfinished work). Two
// names that differ only in case name one theme, as the phone's file system usually ignores case.
class ThemeName {
public:
    static constexpr size_t maxCharacters = 64;

    // Why the name cannot be a theme's ("A theme name cannot hold \"/\": a/b"), or empty when it can.
    static std::string problem(std::string_view name);

    // The name with case folded (GLib's Unicode case folding), so that two names that differ only in case
    // give the same text.
    static std::string folded(std::string_view name);
    static bool same(std::string_view first, std::string_view second) { return folded(first) == folded(second); }
};

}
