// Any bytes as lines of a headless script, read without a host: a line is a command, a comment or blank,
// or a ScriptError, never anything else; a command's numbers are finite and as many as its kind takes;
// its text comes from the line; and no message carries a control character of the line to the terminal.
#include "platform/hosts/ScriptParser.h"

#include <cstdlib>
#include <string_view>

using ui::ScriptCommand;

namespace {

size_t numbersTaken(ScriptCommand::Kind kind)
{
    switch (kind) {
    case ScriptCommand::Kind::Tap:
        return 2;
    case ScriptCommand::Kind::Drag:
        return 5;
    case ScriptCommand::Kind::Scroll:
    case ScriptCommand::Kind::Wait:
        return 1;
    default:
        return 0;
    }
}

bool hasControlCharacter(std::string_view text)
{
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return true;
    }
    return false;
}

void check(std::string_view line)
{
    std::optional<ScriptCommand> command;
    try {
        command = ui::ScriptParser::parseLine(line);
    } catch (const ui::ScriptError& error) {
        if (hasControlCharacter(error.what()))
            abort();
        return;
    }
    auto first = line.find_first_not_of(" \t");
    bool blankOrComment = first == std::string_view::npos || line[first] == '#' || line.substr(first) == "\r";
    if (!command) {
        if (!blankOrComment)
            abort();
        return;
    }
    if (blankOrComment || command->numbers.size() != numbersTaken(command->kind))
        abort();
    for (double value : command->numbers) {
        if (!std::isfinite(value))
            abort();
    }
    if (!command->text.empty() && line.find(command->text) == std::string_view::npos)
        abort();
    bool namesAFile = command->kind == ScriptCommand::Kind::Dump || command->kind == ScriptCommand::Kind::Screenshot;
    if (namesAFile && (command->text.empty() || command->text.front() == ' ' || command->text.back() == ' '))
        abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= input.size();) {
        size_t end = std::min(input.find('\n', start), input.size());
        check(input.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
