/*
 * Settles the author text of a package from the given option, the environment or the system's user
 * list, in that order. The regular expression that problem() holds an author to also splits a mail
 * variable that carries a name as well.
 */
#include "deliver/PackageAuthor.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

namespace tintwright {

namespace {

// A name without the characters that would break the control file's line or its "<...>" address.
const std::regex author(R"(([^<>\n]*[^<>\s])\s*<([^<>@\s]+@[^<>@\s]+)>)");

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string userName()
{
    if (const passwd* user = ::getpwuid(::getuid())) {
        std::string gecos = user->pw_gecos ? user->pw_gecos : "";
        // The field may hold more after a comma: "Ada Lovelace,Room 3" gives "Ada Lovelace".
        // Without a comma the whole text is kept.
        gecos = gecos.substr(0, gecos.find(','));
        if (!gecos.empty())
            return gecos;
        if (user->pw_name)
            return user->pw_name;
    }
    return "Tintwright user";
}

}

std::string PackageAuthor::problem(std::string_view text)
{
    std::smatch match;
    std::string line(text);
    if (std::regex_match(line, match, author))
        return {};
    return fmt::format("The author must be NAME <MAIL>, e.g. \"Ada Lovelace <ada@example.org>\": {}", text);
}

std::string PackageAuthor::choose(const std::optional<std::string>& option)
{
    // An option is returned as given; its form is checked by problem(), not here.
    if (option)
        return *option;
    auto name = environment("DEBFULLNAME");
    auto mail = environment("DEBEMAIL");
    std::smatch match;
    if (std::regex_match(mail, match, author)) {
        // A usable DEBFULLNAME wins over the name inside DEBEMAIL. `match` points into `mail`, so
        // the name has to be taken before `mail` is overwritten.
        if (name.empty() || name.find_first_of("<>\n") != std::string::npos)
            name = match[1];
        mail = match[2];
    }
    if (name.empty() || name.find_first_of("<>\n") != std::string::npos)
        name = userName();
    // A mail such as "ada", with no "@", is left out and the name stands alone.
    bool address = !mail.empty() && mail.find_first_of("<>\n \t") == std::string::npos && mail.find('@') != std::string::npos;
    return address ? fmt::format("{} <{}>", name, mail) : name;
}

}
