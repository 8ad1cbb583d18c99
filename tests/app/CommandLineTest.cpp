// The tintwright program's shared options and its headless mode, run as a user runs them.

#include "platform/core/Value.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::Program::Outcome;

// Starts the built tintwright program as a user would from a terminal and judges it by its exit
// status, its two output streams and the files it leaves. Most tests call run, which puts the
// program and a device root before the arguments and passes the line on to runShell; README
// command lines go to runShell directly. Both work inside the fixture's temporary folder. Results
// such as dumps and pictures are expected on standard output and messages on standard error, so
// many checks look at both streams.
class CommandLine : public ::testing::Test {
protected:
    // Runs the program with the arguments (shell words) and the text as its standard input.
    Outcome run(const std::string& arguments, const std::string& input = "", const fs::path& program = TW_PROGRAM)
    {
        // The program and the device root are quoted here, but the arguments are pasted in as they
        // stand. The shell splits them into words, so a caller quotes the paths it puts there, and
        // neither path quoted here may hold a single quote.
        return runShell(fmt::format("'{}' --device-root '{}' {}", program.string(), (folder / "device").string(), arguments),
            input);
    }

    // Runs the shell command line in the test's folder, with the text as its standard input.
    Outcome runShell(const std::string& commandLine, const std::string& input = "")
    {
        // Running in the temporary folder lets relative names, such as example.txt or tree.json,
        // land where the tests look for them.
        return testsupport::runShellCommand(commandLine, folder.path(), input);
    }

    // GoogleTest builds a new fixture object for each test, so files written here do not carry
    // over to the next one.
    testsupport::TemporaryFolder folder;
};

TEST_F(CommandLine, BadOptionsAndValuesGiveAMessageAndStatusTwo)
{
    // The values 0.5 and 100x100 are well formed and still refused, so range is covered as well as
    // syntax. The device root case gives that option a second time, after the one run has already
    // put on the line.
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        { "--screen 320", "--screen" },
        { "--screen 0x568", "--screen" },
        { "--scale 0", "--scale" },
        { "--scale 0.5", "--scale" },
        { "--screen 100x100", "--screen" },
        { "--device-root ''", "device root" },
        { "--scale many", "--scale" },
        { "--script -", "--headless" },
        { "--headless --script /nonexistent/script.txt", "/nonexistent/script.txt" },
        { "--resources /nonexistent/resources", "/nonexistent/resources" },
        { "--frobnicate", "--frobnicate" },
    };
    for (const auto& testCase : cases) {
        auto outcome = run(testCase.arguments);
        EXPECT_EQ(outcome.status, 2) << testCase.arguments;
        // The message need only contain the option or path at fault, so its wording can change
        // without breaking the test.
        EXPECT_NE(outcome.standardError.find(testCase.message), std::string::npos)
            << testCase.arguments << " said: " << outcome.standardError;
    }
}

TEST_F(CommandLine, HelpExplainsTheOptionsAndSucceeds)
{
    auto outcome = run("--help");
    EXPECT_EQ(outcome.status, 0);
    // The last two entries are not options: the help also has to name the theme folder, relative
    // to the device root, and the plist command.
    for (const char* option : { "--device-root", "--resources", "--screen", "--scale", "--headless", "--script",
             "var/mobile/Library/biteThemes/Tintwright", "plist" })
        EXPECT_NE(outcome.standardOutput.find(option), std::string::npos) << option;
}

TEST_F(CommandLine, HeadlessScriptFromStandardInputDumpsToStandardOutput)
{
    // The first script line is a remark that has to be skipped, and "dump -" sends the view tree
    // to standard output.
    auto outcome = run("--headless --script - --screen 320x480", "# the editor as launched\nwait 0.5\ndump -\n");
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception, so the failure message below can show the whole output. One stray log line on
    // this stream is enough to make the parse fail.
    core::Value tree = core::Value::parse(outcome.standardOutput, nullptr, false);
    ASSERT_FALSE(tree.is_discarded()) << "standard output is not the dump alone:\n" << outcome.standardOutput;
    EXPECT_EQ(tree["class"], "Window");
    EXPECT_EQ(tree["frame"], core::Value::parse("[0, 0, 320, 480]"));
    // The notice belongs on standard error; on standard output it would spoil the dump parsed
    // above.
    EXPECT_NE(outcome.standardError.find(
                  "Theme folder: " + (folder / "device/var/mobile/Library/biteThemes/Tintwright").string()),
        std::string::npos)
        << outcome.standardError;
}

TEST_F(CommandLine, HeadlessScriptStopsAtABadLineWithStatusTwo)
{
    fs::path script = folder / "script.txt";
    fs::path shot = folder / "never.png";
    std::ofstream(script) << "wait 0\n\nwait soon\nscreenshot " << shot.string() << "\n";
    auto outcome = run("--headless --script '" + script.string() + "'");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.standardError.find("line 3 \"wait soon\""), std::string::npos) << outcome.standardError;
    // The screenshot comes after the bad line, so a missing picture shows that the script stopped
    // there.
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(CommandLine, HeadlessWithoutAScriptLaysTheEditorOutAndEnds)
{
    auto outcome = run("--headless");
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    // Log lines may go to standard error, but nothing asked for a dump or a picture, so this
    // stream stays empty.
    EXPECT_EQ(outcome.standardOutput, "");
}

// A copy of the program in a tree of its own, bin/tintwright, with or without a share/tintwright folder
// beside it.
fs::path copyOfProgram(const fs::path& tree, bool withResourceFolder)
{
    // The folder has to exist first, because copy_file does not create the parents of its target.
    fs::create_directories(tree / "bin");
    fs::copy_file(TW_PROGRAM, tree / "bin/tintwright");
    // The resource folder is made empty; a caller that wants a catalogue in it writes one
    // afterwards.
    if (withResourceFolder)
        fs::create_directories(tree / "share/tintwright");
    return tree / "bin/tintwright";
}

TEST_F(CommandLine, ProgramAwayFromItsResourcesRefusesInEveryModeSayingWhereItLooked)
{
    fs::path program = copyOfProgram(folder / "moved", false);
    for (const char* mode : { "--headless", "--headless --script -", "plist" }) {
        auto outcome = run(mode, "tap 160 543\nwait 1\n", program);
        EXPECT_EQ(outcome.status, 1) << mode;
        EXPECT_NE(outcome.standardError.find((folder / "moved/share/tintwright").string()), std::string::npos)
            << mode << " said: " << outcome.standardError;
        // The message also has to name the option that gets the user out of this.
        EXPECT_NE(outcome.standardError.find("--resources"), std::string::npos) << outcome.standardError;
        EXPECT_EQ(outcome.standardOutput, "") << mode;
    }
    // This is the device root that run passes, and the test does not create it, so finding it
    // would mean that a refused run had written something.
    EXPECT_FALSE(fs::exists(folder / "device")) << "nothing is written";

    // The same moved copy works once it is told where the resources are, so their place was the
    // sole reason for the refusals.
    auto pointed = run("plist --resources '" + (fs::path(TW_SOURCE_DIR) / "resources").string() + "'", "", program);
    EXPECT_EQ(pointed.status, 0) << pointed.standardError;
    EXPECT_NE(pointed.standardOutput.find("<plist"), std::string::npos);
}

TEST_F(CommandLine, ProgramFindsTheResourcesBesideItsFolderWhereverTheTreeIs)
{
    fs::path program = copyOfProgram(folder / "anywhere", true);
    // The catalogue beside the copy, told apart from the built one by an element of its own.
    std::ofstream(folder / "anywhere/share/tintwright/initialDatasource.txt")
        << R"([{"key": "only-here", "name": "Only Here", "description": "", "color": "#112233FF", "options": null, "value": null, "section": "Here"}])";
    // No --resources is given, so the key looked for below can come from nowhere but the catalogue
    // beside the copy.
    auto outcome = run("plist", "", program);
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    EXPECT_NE(outcome.standardOutput.find("<key>only-here</key>"), std::string::npos) << outcome.standardOutput;
}

// The catalogue is checked before anything starts, but what it says of its records is logged where the
// editor builds its model: after the saved copy's path, once.
TEST_F(CommandLine, ARecordWithoutASectionIsLoggedOnceAfterTheSavedCopysPath)
{
    // The resources are copied so that the catalogue can be altered without touching the source
    // tree.
    fs::copy(fs::path(TW_SOURCE_DIR) / "resources", folder / "resources", fs::copy_options::recursive);
    auto catalogue = core::Value::parse(testsupport::readBytes(folder / "resources/initialDatasource.txt"));
    catalogue[1]["section"] = nullptr;
    testsupport::writeBytes(folder / "resources/initialDatasource.txt", catalogue.dump());
    // Taking the name from the altered record keeps the expected text right when the catalogue's
    // contents change.
    const std::string missing = "MISSING SECTION: " + catalogue[1]["name"].get<std::string>();

    for (const char* mode : { "--headless", "plist" }) {
        SCOPED_TRACE(mode);
        auto outcome = run(fmt::format("{} --resources '{}'", mode, (folder / "resources").string()));
        ASSERT_EQ(outcome.status, 0) << outcome.standardError;
        const std::string& log = outcome.standardError;
        auto path = log.find("path: ");
        auto line = log.find(missing);
        ASSERT_NE(path, std::string::npos) << log;
        // This has to be asserted before the comparison: npos is the largest size_t, so a missing
        // line would pass as coming after the path.
        ASSERT_NE(line, std::string::npos) << log;
        EXPECT_LT(path, line) << log;
        // The search resumes one character past the start of the first match, so a hit would be a
        // second report of the same record.
        EXPECT_EQ(log.find(missing, line + 1), std::string::npos) << log;
    }
}

TEST_F(CommandLine, QuietLeavesOutTracesAndNoticesButNotErrors)
{
    struct Case {
        const char* arguments;
        const char* input;
        bool quiet;
        std::vector<std::string> shown;
        std::vector<std::string> leftOut;
    } cases[] = {
        { "--headless --script -", "wait 0\n", false, { "-[CustomViewController install]", "Theme folder: " }, {} },
        { "--headless --script - --quiet", "wait 0\n", true, {}, { "-[", "Theme folder", "path: " } },
        { "--headless --script - --quiet", "wait soon\n", true, { "line 1 \"wait soon\"" }, { "-[" } },
        { "plist --quiet", "", true, {}, { "path: " } },
    };
    for (const auto& c : cases) {
        auto outcome = run(c.arguments, c.input);
        SCOPED_TRACE(std::string(c.arguments) + " with " + c.input);
        // An empty shown list is a claim of its own: standard error has to be completely empty.
        if (c.shown.empty()) {
            EXPECT_EQ(outcome.standardError, "");
        }
        for (const auto& text : c.shown)
            EXPECT_NE(outcome.standardError.find(text), std::string::npos) << outcome.standardError;
        // This tells something new where an error is expected under --quiet: "wait soon" has to be
        // reported, but without trace lines around it.
        for (const auto& text : c.leftOut)
            EXPECT_EQ(outcome.standardError.find(text), std::string::npos) << outcome.standardError;
    }
}

// The fenced blocks of the README's section on scripts, in order: the example script, then command lines.
std::vector<std::string> readmeScriptBlocks()
{
    std::string readme = testsupport::readBytes(fs::path(TW_SOURCE_DIR) / "README.md");
    size_t section = readme.find("\n### Scripts\n");
    // The space after the two signs keeps a "###" heading from ending the section. Without a later
    // heading this is npos, and the loop then runs until no fence is left.
    size_t sectionEnd = readme.find("\n## ", section + 1);
    std::vector<std::string> blocks;
    for (size_t open = readme.find("\n```\n", section); open < sectionEnd; open = readme.find("\n```\n", open)) {
        // The fence mark is five characters long, and the search starts at its final newline,
        // which an empty block shares with its closing fence. For "\n```\nab\n```\n", open is 0
        // and close is 7, so the block is the three characters from 5, "ab\n". Fences in the
        // section must be bare: one with a language after it is not seen as an opening.
        size_t close = readme.find("\n```\n", open + 4);
        blocks.push_back(readme.substr(open + 5, close + 1 - (open + 5)));
        // This is the newline that ends the closing fence, 11 in that example, so the closing
        // fence is not taken for the next opening one.
        open = close + 4;
    }
    return blocks;
}

TEST_F(CommandLine, ReadmeScriptExampleRunsAsWritten)
{
    auto blocks = readmeScriptBlocks();
    ASSERT_GE(blocks.size(), 2u);
    std::ofstream(folder / "example.txt") << blocks[0];
    // The relative name works because the program runs in the folder the example was just written
    // to.
    auto outcome = run("--headless --script example.txt");

    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    EXPECT_EQ(outcome.standardError.find("Script line"), std::string::npos) << outcome.standardError;
    core::Value tree = core::Value::parse(testsupport::readBytes(folder / "tree.json"), nullptr, false);
    EXPECT_EQ(tree["class"], "Window");
    // The hex escape ends at P, which is not a hex digit, so the literal is the four bytes that
    // begin a PNG file.
    EXPECT_EQ(testsupport::readBytes(folder / "editor.png").substr(0, 4), "\x89PNG");
    // The script opens a picker, commits codes and chooses one: the picker's closing traces.
    EXPECT_NE(outcome.standardError.find("-[ColorPickerViewController dealloc]"), std::string::npos)
        << outcome.standardError;
}

TEST_F(CommandLine, ReadmeCommandLineExamplesRunAsWritten)
{
    auto blocks = readmeScriptBlocks();
    ASSERT_GE(blocks.size(), 2u);
    // Block 0 is the script, so command lines start at 1. They run in order in one folder and may
    // build on each other's files.
    for (size_t index = 1; index < blocks.size(); ++index) {
        std::string commandLine = blocks[index];
        // The program as built, and a device root of the test's own.
        for (auto [from, to] : { std::pair<std::string, std::string> { "build/bin/tintwright", std::string(TW_PROGRAM) },
                 { "/tmp/device", (folder / "device").string() } }) {
            // The search goes on after the inserted text. The built program's path may itself
            // contain "build/bin/tintwright", and searching from the same place would then replace
            // it without end.
            for (size_t at = commandLine.find(from); at != std::string::npos; at = commandLine.find(from, at + to.size()))
                commandLine.replace(at, from.size(), to);
        }
        // These lines name the program and the device root themselves, so run, which adds both,
        // would not fit.
        auto outcome = runShell(commandLine);
        EXPECT_EQ(outcome.status, 0) << blocks[index] << outcome.standardError;
    }
    EXPECT_EQ(testsupport::readBytes(folder / "saved.png").substr(0, 4), "\x89PNG");
    EXPECT_TRUE(fs::exists(folder / "device/var/mobile/Library/biteThemes/Tintwright/Info.plist"));
}

TEST_F(CommandLine, PicturesToStandardOutputAreThePngAloneAtTheScaleInForce)
{
    struct Case {
        const char* line;
        const char* scale;
        // Sizes are in pixels, points times scale: the preview's 640 by 568 becomes 1280 by 1136
        // at scale 2.
        unsigned width;
        unsigned height;
    } cases[] = {
        // The window's points.
        { "screenshot -", "1", 320, 480 },
        // The preview's two pages side by side, whatever the window's size.
        { "preview -", "1", 640, 568 },
        { "preview -", "2", 1280, 1136 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " at scale " + c.scale);
        auto outcome = run(std::string("--headless --script - --screen 320x480 --scale ") + c.scale, std::string(c.line) + "\n");
        EXPECT_EQ(outcome.status, 0) << outcome.standardError;
        const std::string& png = outcome.standardOutput;
        // The eight-byte signature, the first chunk's length and type, and the width and height
        // fill 24 bytes, so the reads below stay inside the string.
        ASSERT_GE(png.size(), 24u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        // PNG stores its numbers with the high byte first. Each byte goes through unsigned char
        // because a signed char of 0x80 or more would spread its sign over the higher bits. A
        // width of 1280 is stored as 00 00 05 00, and 5 shifted by 8 gives 1280.
        auto bigEndian = [&](size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24 | static_cast<unsigned char>(png[at + 1]) << 16
                | static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(bigEndian(16), c.width);
        EXPECT_EQ(bigEndian(20), c.height);
    }
    // A dash has to mean standard output, not a file of that name in the working folder.
    EXPECT_FALSE(fs::exists(folder / "-"));
}

}
