#pragma once

#include <cstddef>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ui {

class HeadlessHost;

// A script line that cannot be parsed or carried out.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the headless host's script language, one command a line, and carries each out on the host:
//   tap X Y | drag X1 Y1 X2 Y2 [SECONDS] | scroll DY | type TEXT | key NAME | paste TEXT | wait SECONDS
//   | dump FILE|- | screenshot FILE
// A line whose first non-blank character is '#' is a comment; blank lines do nothing.
class ScriptRunner {
public:
    // The host outlives the runner; `dump -` writes to standardOutput.
    explicit ScriptRunner(HeadlessHost& host, std::ostream& standardOutput);
    explicit ScriptRunner(HeadlessHost& host);

    // Carries out one line (without its line break). Throws ScriptError when it cannot be parsed or
    // carried out.
    void runLine(std::string_view line);

    struct Result {
        // 0 when every line ran, 2 when one failed (the lines after it did not run).
        int exitStatus { 0 };
        // The failing line's number, counting from 1; 0 when none failed.
        size_t lineNumber { 0 };
        // What went wrong, naming the line and its text; logged as well.
        std::string message;
    };

    // Runs every line of the input, then lets pending work finish (as `wait 0`).
    Result run(std::istream& input);

private:
    HeadlessHost& m_host;
    std::ostream& m_standardOutput;
};

}
