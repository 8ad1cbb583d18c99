// The tintwright program's shared options and its headless mode, run as a user runs them.

#include "platform/core/Value.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status { -1 };
    std::string standardOutput;
    std::string standardError;
};

class CommandLine : public ::testing::Test {
protected:
    // Runs the program with the arguments (shell words) and the text as its standard input.
    Outcome run(const std::string& arguments, const std::string& input = "")
    {
        fs::path in = folder / "in.txt", out = folder / "out.txt", err = folder / "err.txt";
        std::ofstream(in) << input;
        std::string command = fmt::format("'{}/tintwright' --device-root '{}' {} <'{}' >'{}' 2>'{}'", TW_BINARY_DIR,
            (folder / "device").string(), arguments, in.string(), out.string(), err.string());
        int result = std::system(command.c_str());
        return { WIFEXITED(result) ? WEXITSTATUS(result) : -1, testsupport::readBytes(out), testsupport::readBytes(err) };
    }

    testsupport::TemporaryFolder folder;
};

TEST_F(CommandLine, BadOptionsAndValuesGiveAMessageAndStatusTwo)
{
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        { "--screen 320", "--screen" },
        { "--screen 0x568", "--screen" },
        { "--scale 0", "--scale" },
        { "--scale many", "--scale" },
        { "--script -", "--headless" },
        { "--headless --script /nonexistent/script.txt", "/nonexistent/script.txt" },
        { "--resources /nonexistent/resources", "/nonexistent/resources" },
        { "--frobnicate", "--frobnicate" },
    };
    for (const auto& testCase : cases) {
        auto outcome = run(testCase.arguments);
        EXPECT_EQ(outcome.status, 2) << testCase.arguments;
        EXPECT_NE(outcome.standardError.find(testCase.message), std::string::npos)
            << testCase.arguments << " said: " << outcome.standardError;
    }
}

TEST_F(CommandLine, HelpExplainsTheOptionsAndSucceeds)
{
    auto outcome = run("--help");
    EXPECT_EQ(outcome.status, 0);
    for (const char* option : { "--device-root", "--resources", "--screen", "--scale", "--headless", "--script",
             "var/mobile/Library/biteThemes/Tintwright", "plist" })
        EXPECT_NE(outcome.standardOutput.find(option), std::string::npos) << option;
}

TEST_F(CommandLine, HeadlessScriptFromStandardInputDumpsToStandardOutput)
{
    auto outcome = run("--headless --script - --screen 320x480", "# the editor as launched\nwait 0.5\ndump -\n");
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    core::Value tree = core::Value::parse(outcome.standardOutput, nullptr, false);
    ASSERT_FALSE(tree.is_discarded()) << "standard output is not the dump alone:\n" << outcome.standardOutput;
    EXPECT_EQ(tree["class"], "Window");
    EXPECT_EQ(tree["frame"], core::Value::parse("[0, 0, 320, 480]"));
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
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(CommandLine, HeadlessWithoutAScriptLaysTheEditorOutAndEnds)
{
    auto outcome = run("--headless");
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    EXPECT_EQ(outcome.standardOutput, "");
}

}
