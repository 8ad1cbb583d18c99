/*
 * Turns one line of script text into a ScriptCommand, or throws a ScriptError. parseLine cuts the
 * line into a command word and the rest, then picks a helper by the command: numbers for
 * coordinates and times, parseKey for key names, previewFile and fileArgument for files. The
 * helpers pass string views into the caller's line, but the finished command holds copies, so it
 * does not depend on that line. Nothing is remembered from one line to the next.
 */
#include "platform/hosts/ScriptParser.h"

#include "platform/core/FiniteNumber.h"
#include "platform/core/Utf8Text.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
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

// The views point into `text` itself, which previewFile relies on to find a word's offset.
// Trailing blanks add no empty word: the skipping loop runs to the end and returns.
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

// The numbers of a command that takes `required` of them, and optionally `optional` more.
std::vector<double> numbers(std::string_view command, std::string_view arguments, size_t required,
    size_t optional, std::string_view usage)
{
    auto list = words(arguments);
    if (list.size() < required || list.size() > required + optional)
        throw ScriptError(fmt::format("{} takes {}", command, usage));
    std::vector<double> result;
    for (auto word : list) {
        auto value = core::parseFiniteNumber(word);
        if (!value)
            throw ScriptError(fmt::format("{} is not a number", ScriptParser::quoted(word)));
        result.push_back(*value);
    }
    return result;
}

// Searched in order, and listed in the same order by the unknown-key message. The count must
// follow the entries: too small does not compile, too large leaves pairs with an empty name.
constexpr std::array<std::pair<std::string_view, Key>, 19> keyNames { {
    { "return", Key::Return },
    { "enter", Key::Return },
    { "backspace", Key::Backspace },
    { "delete", Key::Delete },
    { "left", Key::Left },
    { "right", Key::Right },
    { "up", Key::Up },
    { "down", Key::Down },
    { "home", Key::Home },
    { "end", Key::End },
    { "pageup", Key::PageUp },
    { "pagedown", Key::PageDown },
    { "tab", Key::Tab },
    { "space", Key::Space },
    { "f2", Key::F2 },
    { "selectall", Key::SelectAll },
    { "copy", Key::Copy },
    { "cut", Key::Cut },
    { "paste", Key::Paste },
} };

// The keys that take Shift ("shift+tab" goes backwards, "shift+left" steps ten times as far, "shift+return"
// opens a preview part's fixes).
constexpr std::array<Key, 10> shiftableKeys { Key::Return, Key::Tab, Key::Left, Key::Right, Key::Up, Key::Down, Key::Home,
    Key::End, Key::PageUp, Key::PageDown };

bool isLetterOrDigit(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')
        || (character >= '0' && character <= '9');
}

constexpr std::array<std::pair<std::string_view, Shortcut>, 6> shortcutNames { {
    { "escape", Shortcut::Cancel },
    { "ctrl+s", Shortcut::Save },
    { "ctrl+z", Shortcut::Undo },
    { "ctrl+shift+z", Shortcut::Redo },
    { "ctrl+y", Shortcut::Redo },
    { "ctrl+q", Shortcut::Close },
} };

// A key for the focused view, a letter typed into it, or a shortcut.
void parseKey(std::string_view name, ScriptCommand& parsed)
{
    // A single letter or digit becomes a Type command, so `key a` has the same result as `type a`.
    // It is settled before the tables, where no name is one character long.
    if (name.size() == 1 && isLetterOrDigit(name.front())) {
        parsed.kind = ScriptCommand::Kind::Type;
        parsed.text = std::string(name);
        return;
    }
    constexpr std::string_view shiftPrefix = "shift+";
    bool shift = name.starts_with(shiftPrefix);
    std::string_view bare = shift ? name.substr(shiftPrefix.size()) : name;
    for (auto& [keyName, key] : keyNames) {
        // A shifted name matches only if its key is in shiftableKeys: "shift+left" gives Left with
        // shift, while "shift+space" finds no key here, nor a shortcut below, and ends in the
        // error.
        if (keyName == bare && (!shift || std::find(shiftableKeys.begin(), shiftableKeys.end(), key) != shiftableKeys.end())) {
            parsed.kind = ScriptCommand::Kind::Key;
            parsed.key = KeyPress(key, shift);
            return;
        }
    }
    // Shortcuts are compared with the whole name, since "ctrl+shift+z" carries its shift inside
    // the name and does not start with the prefix.
    for (auto& [shortcutName, shortcut] : shortcutNames) {
        if (shortcutName == name) {
            parsed.kind = ScriptCommand::Kind::Shortcut;
            parsed.shortcut = shortcut;
            return;
        }
    }
    std::vector<std::string_view> names;
    for (const auto& entry : keyNames)
        names.push_back(entry.first);
    for (const auto& entry : shortcutNames)
        names.push_back(entry.first);
    throw ScriptError(fmt::format("unknown key {} (keys: {}, a letter or a digit; shift+ before tab, an arrow, "
                                  "home, end, pageup or pagedown)",
        ScriptParser::quoted(name), fmt::join(names, ", ")));
}

// The file of `preview FILE [--vision KIND]` (which may hold blanks), the kind taken out into `vision`.
std::string_view previewFile(std::string_view arguments, std::string& vision)
{
    constexpr std::string_view option = "--vision";
    auto list = words(arguments);
    if (!list.empty() && list.back() == option)
        throw ScriptError("preview --vision needs a KIND");
    // Past the check above, the option counts only as the last word but one; anywhere earlier it
    // stays part of the file name.
    if (list.size() < 2 || list[list.size() - 2] != option)
        return arguments;
    vision = std::string(list.back());
    // Both pointers lie in the same text, so their difference is the option's offset. For `a b.png
    // --vision KIND` it is 8, which leaves "a b.png " with a blank that fileArgument trims; with
    // no file before the option the result is empty and fileArgument throws.
    return arguments.substr(0, static_cast<size_t>(list[list.size() - 2].data() - arguments.data()));
}

std::string fileArgument(std::string_view command, std::string_view arguments)
{
    auto file = trimmed(arguments);
    if (file.empty())
        throw ScriptError(fmt::format("{} needs a file name", command));
    return std::string(file);
}

}

std::string ScriptParser::quoted(std::string_view text)
{
    // The cut falls between characters, not bytes, so no UTF-8 sequence is split; the size
    // reported is that of the whole text in bytes.
    size_t cut = core::Utf8Text::byteOffsetOfCharacter(text, shownCharacters);
    if (cut == text.size())
        return fmt::format("{:?}", text);
    return fmt::format("{:?}… ({} bytes in all)", text.substr(0, cut), text.size());
}

std::optional<ScriptCommand> ScriptParser::parseLine(std::string_view line)
{
    using Kind = ScriptCommand::Kind;
    // std::getline leaves the carriage return of a CRLF line in place. It goes before the blank
    // test, or an otherwise empty line would be an unknown command and typed text would end in it.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    if (line.empty() || line.front() == '#')
        return std::nullopt;

    size_t commandEnd = 0;
    while (commandEnd < line.size() && !isBlank(line[commandEnd]))
        ++commandEnd;
    // For `type  hi` with two blanks the command is "type" and the rest is " hi", the second blank
    // kept.
    std::string_view command = line.substr(0, commandEnd);
    // Text arguments are the rest of the line after the one blank that ends the command, spaces and all.
    std::string_view rest = commandEnd < line.size() ? line.substr(commandEnd + 1) : std::string_view();

    ScriptCommand parsed;
    if (command == "tap") {
        parsed.kind = Kind::Tap;
        parsed.numbers = numbers(command, rest, 2, 0, "X Y");
    } else if (command == "drag") {
        parsed.kind = Kind::Drag;
        parsed.numbers = numbers(command, rest, 4, 1, "X1 Y1 X2 Y2 [SECONDS]");
        // Leaves drag with five numbers in either case, as ScriptRunner reads the fifth without
        // checking.
        if (parsed.numbers.size() == 4)
            parsed.numbers.push_back(defaultDragSeconds);
    } else if (command == "scroll") {
        parsed.kind = Kind::Scroll;
        parsed.numbers = numbers(command, rest, 1, 0, "DY");
    } else if (command == "type") {
        // Blanks alone are text and pass. paste has no such test, so an empty paste is passed on.
        if (rest.empty())
            throw ScriptError("type needs the text to type");
        parsed.kind = Kind::Type;
        parsed.text = std::string(rest);
    } else if (command == "key") {
        auto list = words(rest);
        if (list.size() != 1)
            throw ScriptError("key takes one key NAME");
        parseKey(list[0], parsed);
    } else if (command == "paste") {
        parsed.kind = Kind::Paste;
        parsed.text = std::string(rest);
    } else if (command == "wait") {
        parsed.kind = Kind::Wait;
        parsed.numbers = numbers(command, rest, 1, 0, "SECONDS");
    } else if (command == "dump") {
        parsed.kind = Kind::Dump;
        parsed.text = fileArgument(command, rest);
    } else if (command == "screenshot") {
        parsed.kind = Kind::Screenshot;
        parsed.text = fileArgument(command, rest);
    } else if (command == "preview") {
        parsed.kind = Kind::Preview;
        parsed.text = fileArgument(command, previewFile(rest, parsed.vision));
    } else if (command == "close") {
        if (!words(rest).empty())
            throw ScriptError("close takes nothing");
        parsed.kind = Kind::Close;
    } else {
        throw ScriptError(fmt::format("unknown command {} (commands: tap, drag, scroll, type, key, paste, "
                                      "wait, dump, screenshot, preview, close)",
            ScriptParser::quoted(command)));
    }
    return parsed;
}

}
