#include "platform/hosts/ScriptRunner.h"

#include "platform/core/Log.h"
#include "platform/hosts/HeadlessHost.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

namespace {

bool isBlank(char character)
{
    return character == ' ' || character == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> result;
    for (size_t position = 0;;) {
        while (position < text.size() && isBlank(text[position]))
            ++position;
        if (position == text.size())
            return result;
        size_t end = position;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        result.push_back(text.substr(position, end - position));
        position = end;
    }
}

double number(std::string_view word)
{
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw ScriptError(fmt::format("\"{}\" is not a number", word));
    return value;
}

// The numbers of a command that takes `required` of them, and optionally `optional` more.
std::vector<double> numbers(std::string_view command, std::string_view arguments, size_t required,
    size_t optional, std::string_view usage)
{
    auto list = words(arguments);
    if (list.size() < required || list.size() > required + optional)
        throw ScriptError(fmt::format("{} takes {}", command, usage));
    std::vector<double> result;
    for (auto word : list)
        result.push_back(number(word));
    return result;
}

constexpr std::array<std::pair<std::string_view, Key>, 11> keyNames { {
    { "return", Key::Return },
    { "backspace", Key::Backspace },
    { "delete", Key::Delete },
    { "left", Key::Left },
    { "right", Key::Right },
    { "home", Key::Home },
    { "end", Key::End },
    { "selectall", Key::SelectAll },
    { "copy", Key::Copy },
    { "cut", Key::Cut },
    { "paste", Key::Paste },
} };

Key keyNamed(std::string_view name)
{
    for (auto& [keyName, key] : keyNames) {
        if (keyName == name)
            return key;
    }
    throw ScriptError(fmt::format("unknown key \"{}\" (keys: return, backspace, delete, left, right, home, "
                                  "end, selectall, copy, cut, paste)",
        name));
}

std::string_view fileArgument(std::string_view command, std::string_view arguments)
{
    auto file = trimmed(arguments);
    if (file.empty())
        throw ScriptError(fmt::format("{} needs a file name", command));
    return file;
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
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    if (line.empty() || line.front() == '#')
        return;

    size_t commandEnd = 0;
    while (commandEnd < line.size() && !isBlank(line[commandEnd]))
        ++commandEnd;
    std::string_view command = line.substr(0, commandEnd);
    // Text arguments are the rest of the line after the one blank that ends the command, spaces and all.
    std::string_view rest = commandEnd < line.size() ? line.substr(commandEnd + 1) : std::string_view();

    try {
        if (command == "tap") {
            auto point = numbers(command, rest, 2, 0, "X Y");
            m_host.tap({ point[0], point[1] });
        } else if (command == "drag") {
            auto values = numbers(command, rest, 4, 1, "X1 Y1 X2 Y2 [SECONDS]");
            double seconds = values.size() == 5 ? values[4] : 0.25;
            m_host.drag({ values[0], values[1] }, { values[2], values[3] }, seconds);
        } else if (command == "scroll") {
            m_host.scroll(numbers(command, rest, 1, 0, "DY")[0]);
        } else if (command == "type") {
            if (rest.empty())
                throw ScriptError("type needs the text to type");
            m_host.type(rest);
        } else if (command == "key") {
            auto list = words(rest);
            if (list.size() != 1)
                throw ScriptError("key takes one key NAME");
            m_host.key(keyNamed(list[0]));
        } else if (command == "paste") {
            m_host.paste(rest);
        } else if (command == "wait") {
            m_host.wait(numbers(command, rest, 1, 0, "SECONDS")[0]);
        } else if (command == "dump") {
            std::string text = m_host.dump().dump(2) + "\n";
            auto file = fileArgument(command, rest);
            if (file == "-") {
                m_standardOutput << text << std::flush;
            } else {
                std::ofstream output { std::string(file), std::ios::binary };
                output << text;
                output.close();
                if (!output)
                    throw ScriptError(fmt::format("cannot write {}", file));
            }
        } else if (command == "screenshot") {
            m_host.screenshot(std::string(fileArgument(command, rest)));
        } else {
            throw ScriptError(fmt::format("unknown command \"{}\" (commands: tap, drag, scroll, type, key, paste, "
                                          "wait, dump, screenshot)",
                command));
        }
    } catch (const ScriptError&) {
        throw;
    } catch (const std::exception& error) {
        throw ScriptError(error.what());
    }
}

ScriptRunner::Result ScriptRunner::run(std::istream& input)
{
    Result result;
    std::string line;
    for (size_t lineNumber = 1; std::getline(input, line); ++lineNumber) {
        try {
            runLine(line);
        } catch (const ScriptError& error) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            result = { 2, lineNumber, fmt::format("Script line {} \"{}\": {}", lineNumber, line, error.what()) };
            core::log("{}", result.message);
            return result;
        }
    }
    m_host.wait(0);
    return result;
}

}
