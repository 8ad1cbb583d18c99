/*
 * Decides whether a text can serve as a theme name and gives the case-folded form by which two
 * names are compared. The checks run in a fixed order and the first one broken supplies the
 * message, so later checks can rely on earlier ones.
 */
#include "library/ThemeName.h"

#include "platform/core/Handle.h"

#include <fmt/format.h>
#include <glib.h>


namespace tintwright {

std::string ThemeName::problem(std::string_view name)
{
    if (name.empty())
        return "A theme name cannot be empty";
    // Before the UTF-8 check, which takes a NUL for broken text.
    if (name.find('\0') != std::string_view::npos)
        return "A theme name cannot hold a control character";
    // The character count and the loop below step through the text by its lead bytes, which is
    // only sound once it is known to be valid UTF-8.
    if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr))
        return "A theme name must be UTF-8 text";
    auto characters = static_cast<size_t>(g_utf8_strlen(name.data(), static_cast<gssize>(name.size())));
    if (characters > maxCharacters)
        return fmt::format("A theme name has at most {} characters ({} given)", maxCharacters, characters);
    if (name.find('/') != std::string_view::npos)
        return fmt::format("A theme name cannot hold \"/\": {}", name);
    for (const char* at = name.data(); at < name.data() + name.size(); at = g_utf8_next_char(at)) {
        if (g_unichar_iscntrl(g_utf8_get_char(at)))
            return "A theme name cannot hold a control character";
    }
    // Tested before the leading dot, which would also catch these two with a less exact message.
    if (name == "." || name == "..")
        return fmt::format("A theme name cannot be \"{}\"", name);
    if (name.front() == '.')
        return fmt::format("A theme name cannot start with \".\": {}", name);
    return {};
}

std::string ThemeName::folded(std::string_view name)
{
    // An empty view may carry a null pointer, which GLib does not accept.
    if (name.empty())
        return {};
    core::Handle<gchar, g_free> folded(g_utf8_casefold(name.data(), static_cast<gssize>(name.size())));
    return folded ? std::string(folded.get()) : std::string(name);
}

}
