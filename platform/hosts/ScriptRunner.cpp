/*
 * Reads a script line by line and has the host act on each command. run drives the loop, runLine
 * parses and executes one line, and carryOut maps the command's kind to a host call, with
 * writeOutput choosing between a file and standard output. A line's failure travels up as
 * ScriptError; run turns the first into a Result with exit status 2 and stops. The same host
 * serves the whole script, so a command acts on what the earlier ones left.
 */
#include "platform/hosts/ScriptRunner.h"

#include "platform/core/Log.h"
#include "platform/hosts/HeadlessHost.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace ui {

namespace {

// Writes what `write` puts into a stream to the file, or to standard output for "-".
template<typename Writer>
void writeOutput(const std::string& file, std::ostream& standardOutput, Writer&& write)
{
    if (file == "-") {
        write(standardOutput);
        standardOutput.flush();
        return;
    }
    std::ofstream output { file, std::ios::binary };
    if (!output)
        throw ScriptError(fmt::format("cannot write {}: {}", ScriptParser::quoted(file), std::strerror(errno)));
    write(output);
    // Closing flushes what is still buffered, so a write that fails only then, as on a full disk,
    // is caught by the test after it.
    output.close();
    if (!output)
        throw ScriptError(fmt::format("cannot write {}: {}", ScriptParser::quoted(file), std::strerror(errno)));
}

}

ScriptRunner::ScriptRunner(HeadlessHost& host, std::ostream& standardOutput)
    : m_host(host)
    , m_standardOutput(standardOutput)
{
}

ScriptRunner::ScriptRunner(HeadlessHost& host)
    : ScriptRunner(host, std::cout)
{
}

void ScriptRunner::runLine(std::string_view line)
{
    auto command = ScriptParser::parseLine(line);
    if (!command)
        return;
    try {
        carryOut(*command);
    } catch (const ScriptError&) {
        // Caught before std::exception, its base, so a ScriptError keeps its type and message;
        // other exceptions are converted below, which leaves run one type to catch.
        throw;
    } catch (const std::exception& error) {
        throw ScriptError(error.what());
    }
}

void ScriptRunner::carryOut(const ScriptCommand& command)
{
    using Kind = ScriptCommand::Kind;
    // Indexed below without a size check: the parser guarantees 2 numbers for tap, 5 for drag and
    // 1 each for scroll and wait. A command built any other way must keep to that.
    const auto& values = command.numbers;
    switch (command.kind) {
    case Kind::Tap:
        m_host.tap({ values[0], values[1] });
        break;
    case Kind::Drag:
        m_host.drag({ values[0], values[1] }, { values[2], values[3] }, values[4]);
        break;
    case Kind::Scroll:
        m_host.scroll(values[0]);
        break;
    case Kind::Type:
        m_host.type(command.text);
        break;
    case Kind::Key:
        m_host.key(command.key);
        break;
    case Kind::Shortcut:
        m_host.shortcut(command.shortcut);
        break;
    case Kind::Close:
        m_host.close();
        break;
    case Kind::Paste:
        m_host.paste(command.text);
        break;
    case Kind::Wait:
        m_host.wait(values[0]);
        break;
    case Kind::Dump: {
        // Built before the file is opened, so a dump that throws leaves an existing file as it
        // was.
        std::string text = m_host.dump().dump(2) + "\n";
        writeOutput(command.text, m_standardOutput, [&](std::ostream& output) { output << text; });
        break;
    }
    case Kind::Screenshot:
        writeOutput(command.text, m_standardOutput, [&](std::ostream& output) { m_host.screenshot(output); });
        break;
    case Kind::Preview: {
        // Drawn whole before the file is opened, so that a preview that fails leaves no file behind.
        std::ostringstream picture;
        m_host.preview(picture, command.vision);
        writeOutput(command.text, m_standardOutput, [&](std::ostream& output) { output << picture.str(); });
        break;
    }
    }
}

ScriptRunner::Result ScriptRunner::run(std::istream& input)
{
    Result result;
    std::string line;
    // Blank and comment lines count too, so the number matches the line in the script file.
    for (size_t lineNumber = 1; std::getline(input, line); ++lineNumber) {
        // A closed window ends the script, as it ends the program.
        if (m_host.application().isClosed())
            break;
        try {
            runLine(line);
        } catch (const ScriptError& error) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            result = { 2, lineNumber, fmt::format("Script line {} {}: {}", lineNumber, ScriptParser::quoted(line), error.what()) };
            core::log("{}", result.message);
            return result;
        }
    }
    // Reached at the end of input and after a closed window, but not after a failed line, which
    // returns above.
    m_host.wait(0);
    return result;
}

}
