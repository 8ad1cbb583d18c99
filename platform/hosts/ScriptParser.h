#pragma once

#include "platform/hosts/ScriptCommand.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ui {

// A script line that cannot be parsed or carried out.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The headless host's script language, one command a line:
//   tap X Y | drag X1 Y1 X2 Y2 [SECONDS] | scroll DY | type TEXT | key NAME | paste TEXT | wait SECONDS
//   | dump FILE|- | screenshot FILE|- | preview FILE|- [--vision KIND] | close
// A line whose first non-blank character is '#' is a comment; a '#' anywhere else is text. Parsing
// reads the line alone: it touches neither the host nor any file.
class ScriptParser {
public:
    // The command on the line (without its line break; a trailing carriage return is dropped); none for
    // a blank or comment line. Throws ScriptError saying what is wrong with the line.
    static std::optional<ScriptCommand> parseLine(std::string_view line);

    // Script text as a message quotes it: in double quotes, escaped, and cut to its first
    // `shownCharacters` characters (saying how much more there was), so that one huge line cannot flood
    // the log.
    static std::string quoted(std::string_view text);
    static constexpr size_t shownCharacters = 200;

    // What `drag` takes when its fifth number is left out.
    static constexpr double defaultDragSeconds = 0.25;
};

}
