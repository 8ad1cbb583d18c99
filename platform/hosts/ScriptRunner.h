#pragma once

#include "platform/hosts/ScriptParser.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace ui {

class HeadlessHost;

// Carries out the headless host's script (ScriptParser reads the lines) on the host. `dump -`,
// `screenshot -` and `preview -` write to standard output; messages show the script's text with control
// characters escaped, so a line cannot drive the terminal that shows them.
class ScriptRunner {
public:
    // The host outlives the runner; "-" as a file writes to standardOutput.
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

    // Runs every line of the input, or those up to the one after which the application has closed its
    // window, then lets pending work finish (as `wait 0`).
    Result run(std::istream& input);

private:
    void carryOut(const ScriptCommand& command);

    HeadlessHost& m_host;
    std::ostream& m_standardOutput;
};

}
