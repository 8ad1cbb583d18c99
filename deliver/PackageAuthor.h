#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tintwright {

// Who a theme package names as its Maintainer and Author: "NAME <MAIL>", or a name alone when no address
// is known (a package never carries a made-up one).
class PackageAuthor {
public:
    // Why the text is not "NAME <MAIL>" ("The author must be NAME <MAIL>: ..."), or empty when it is.
    static std::string problem(std::string_view text);

    // --author when given; else DEBFULLNAME and DEBEMAIL as Debian's tools read them (DEBEMAIL may hold
    // "NAME <MAIL>" itself); else the user's name from the system's user list, without an address.
    static std::string choose(const std::optional<std::string>& option);
};

}
