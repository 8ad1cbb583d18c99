#pragma once

#include "platform/core/Result.h"
#include "platform/core/Value.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tintwright {

// A theme's colours and options as one line of text, for a chat message or a forum post:
// "tintwright:1:" and then, in base64url (the URL-safe alphabet of RFC 4648, "-" and "_", no padding), the
// zlib-compressed JSON dictionary of the theme's name and of every entry of its property list that a save
// does not write itself (the catalogue's colours and options). Nothing else travels: no photo, no image.
class ShareCode {
public:
    static constexpr std::string_view scheme = "tintwright";
    static constexpr int version = 1;
    // No theme's choices come near this once inflated; a code that inflates further is refused, so that a
    // few bytes cannot make the reader fill memory.
    static constexpr std::size_t maxInflatedBytes = 256 * 1024;

    // The code for a theme property list (a dictionary).
    static std::string encode(const core::Value& propertyList);

    // Whether `text` is meant as a code rather than as a path: it begins with a word and a ":", as
    // "tintwright:1:..." (or a code of another program) does, and holds no "/" before it.
    static bool looksLikeCode(std::string_view text);

    // The dictionary a code carries, with its values (texts, numbers, truth values) as they were; the
    // entries are checked as an imported property list's are by ThemeImport::check, not here. Fails with a
    // message for: another program's code, a version this one does not read, a letter outside base64url,
    // bytes that do not inflate, more than maxInflatedBytes inflated, and what is no such dictionary.
    // Space around the code is ignored.
    static core::Result<core::Value> decode(std::string_view code);
};

}
