// The script language read line by line, without a host: what each line means, and what it cannot mean.

#include "platform/hosts/ScriptParser.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Kind = ui::ScriptCommand::Kind;

// The helpers from here to withShortcut build the commands that the first test expects. Each sets
// the kind and the fields its line should fill, and leaves the rest at their defaults, so a parser
// that filled an extra field that equality compares would fail. The second test needs no helper,
// as it compares error messages.
ui::ScriptCommand withNumbers(Kind kind, std::vector<double> numbers)
{
    ui::ScriptCommand command;
    command.kind = kind;
    command.numbers = std::move(numbers);
    return command;
}

// Also serves commands without an argument, such as close, where the expected text is empty.
ui::ScriptCommand withText(Kind kind, std::string text)
{
    ui::ScriptCommand command;
    command.kind = kind;
    command.text = std::move(text);
    return command;
}

// A preview with a vision kind is a plain preview plus one field, so it builds on withText.
ui::ScriptCommand previewSeenAs(std::string file, std::string vision)
{
    ui::ScriptCommand command = withText(Kind::Preview, std::move(file));
    command.vision = std::move(vision);
    return command;
}

// The script word "key" leads to two kinds of command: selectall gives a Key, while escape and
// ctrl+s give a Shortcut, built by the next helper.
ui::ScriptCommand withKey(ui::Key key)
{
    ui::ScriptCommand command;
    command.kind = Kind::Key;
    command.key = key;
    return command;
}

ui::ScriptCommand withShortcut(ui::Shortcut shortcut)
{
    ui::ScriptCommand command;
    command.kind = Kind::Shortcut;
    command.shortcut = shortcut;
    return command;
}

TEST(ScriptParserTest, ReadsEachCommandAsWritten)
{
    // Spacing matters differently by command. Numbers may be split by tabs and several spaces: "
    // tap\t1.5   -2e1  " gives 1.5 and -20. Typed text loses just the one space after the command,
    // so "type  two spaces " keeps a space at each end. File names are trimmed at the ends but
    // keep inner spaces. A drag without seconds gets 0.25.
    struct Case {
        const char* line;
        // Empty for a line that holds no command, meaning a blank line or a comment. That is a
        // valid result and not an error.
        std::optional<ui::ScriptCommand> command;
    } cases[] = {
        { "tap 160 95", withNumbers(Kind::Tap, { 160, 95 }) },
        { "  tap\t1.5   -2e1  ", withNumbers(Kind::Tap, { 1.5, -20 }) },
        { "drag 20 300 20 100", withNumbers(Kind::Drag, { 20, 300, 20, 100, 0.25 }) },
        // The fifth number is the seconds.
        { "drag 20 300 20 100 2", withNumbers(Kind::Drag, { 20, 300, 20, 100, 2 }) },
        { "scroll -200", withNumbers(Kind::Scroll, { -200 }) },
        { "wait 0.5\r", withNumbers(Kind::Wait, { 0.5 }) },
        // A "#" after a command is text: there are no trailing comments.
        { "type #FF8800  # orange", withText(Kind::Type, "#FF8800  # orange") },
        { "type  two spaces ", withText(Kind::Type, " two spaces ") },
        { "paste FF8800", withText(Kind::Paste, "FF8800") },
        { "paste", withText(Kind::Paste, "") },
        { "key selectall", withKey(ui::Key::SelectAll) },
        { "key escape", withShortcut(ui::Shortcut::Cancel) },
        { "key ctrl+s", withShortcut(ui::Shortcut::Save) },
        { "key ctrl+z", withShortcut(ui::Shortcut::Undo) },
        { "key ctrl+shift+z", withShortcut(ui::Shortcut::Redo) },
        { "key  ctrl+y ", withShortcut(ui::Shortcut::Redo) },
        { "key ctrl+q", withShortcut(ui::Shortcut::Close) },
        { " close ", withText(Kind::Close, "") },
        { "dump -", withText(Kind::Dump, "-") },
        { "screenshot  out file.png  ", withText(Kind::Screenshot, "out file.png") },
        { "screenshot -", withText(Kind::Screenshot, "-") },
        { "preview live preview.png", withText(Kind::Preview, "live preview.png") },
        { "preview -", withText(Kind::Preview, "-") },
        { "preview - --vision deuteranopia", previewSeenAs("-", "deuteranopia") },
        // The kind is checked where it is known (the application); the parser takes it as written.
        { "preview  live preview.png  --vision  Sepia ", previewSeenAs("live preview.png", "Sepia") },
        { "preview --vision.png", withText(Kind::Preview, "--vision.png") },
        { "# tap 1 2", std::nullopt },
        { "\t  #", std::nullopt },
        { "", std::nullopt },
        { "\r", std::nullopt },
    };
    // Compares optionals, so a command where none is expected fails just as a wrong command does.
    for (const auto& c : cases)
        EXPECT_EQ(ui::ScriptParser::parseLine(c.line), c.command) << c.line;
}

TEST(ScriptParserTest, RefusesWhatIsNoCommandAndEscapesTheTextItEchoes)
{
    // Numbers are plain decimals: hexadecimal, a leading plus and 1e999, which is too large for a
    // double, are all refused. Key names are case-sensitive, so Ctrl+S is unknown. Control
    // characters are echoed as visible escapes: the single byte 0x7f comes back as the four
    // characters \x7f.
    struct Case {
        const char* line;
        // Only the start of the message, so the parser may add more after it.
        const char* message;
    } cases[] = {
        { "tap 1e999 2", "\"1e999\" is not a number" },
        { "tap 0x10 2", "\"0x10\" is not a number" },
        { "wait +1", "\"+1\" is not a number" },
        { "drag 1 2 3 4 5 6", "drag takes X1 Y1 X2 Y2 [SECONDS]" },
        { "tap\x1b[31m 1 2", "unknown command \"tap\\x1b[31m\"" },
        { "wait 1\x7f", "\"1\\x7f\" is not a number" },
        { "key ret\rurn", "unknown key \"ret\\rurn\"" },
        { "type", "type needs the text to type" },
        { "key ctrl+x+z", "unknown key \"ctrl+x+z\"" },
        { "key Ctrl+S", "unknown key \"Ctrl+S\"" },
        { "close now", "close takes nothing" },
        { "dump \t ", "dump needs a file name" },
        { "preview", "preview needs a file name" },
        { "preview out.png --vision", "preview --vision needs a KIND" },
        { "preview --vision tritanopia", "preview needs a file name" },
    };
    for (const auto& c : cases) {
        // EXPECT_THROW would not give access to the message, hence the explicit try. Only
        // ScriptError is caught; another exception would end the test as a failure.
        try {
            ui::ScriptParser::parseLine(c.line);
            // Reached only when parseLine accepted the line.
            ADD_FAILURE() << "no error for: " << c.line;
        } catch (const ui::ScriptError& error) {
            // Cuts the real message to the expected length before comparing. A message shorter
            // than expected stays whole and so does not match.
            EXPECT_EQ(std::string(error.what()).substr(0, std::string_view(c.message).size()), c.message) << c.line;
        }
    }
}

}
