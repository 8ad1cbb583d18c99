// `tintwright preview` and `tintwright check`, run as a user runs them.

#include "platform/core/PropertyList.h"
#include "platform/core/Value.h"
#include "platform/graphics/Image.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PixelSampling.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <sstream>

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::Program::Outcome;

// A theme every text of which is easy to read: black on white and white on black.
core::Value readableTheme()
{
    core::Value theme = core::Value::object();
    for (const char* key : { "gray-balloon-colors_1", "gray-balloon-colors_2", "list-background-image",
             "conversation-list-background-color" })
        theme[key] = "#FFFFFFFF";
    // The green balloon fills are among the black entries because they are the background for the
    // white text set last.
    for (const char* key : { "green-balloon-colors_1", "green-balloon-colors_2", "gray-balloon-text-color",
             "timestamp-text-color", "contact-name-color", "message-preview-color", "conversation-date-color" })
        theme[key] = "#000000FF";
    // Dark too, but well apart from the SMS balloon for every kind of vision.
    for (const char* key : { "blue-balloon-colors_1", "blue-balloon-colors_2" })
        theme[key] = "#444444FF";
    // White reads at 21:1 on the black balloons and at about 9.7:1 on the #444444 ones.
    for (const char* key : { "green-balloon-text-color", "blue-balloon-text-color", "balloon-link-color" })
        theme[key] = "#FFFFFFFF";
    return theme;
}

// Runs the built program through the shell, with a device root inside the test's own temporary
// folder, so that no test sees what another one saved.
class PreviewAndCheckCommands : public ::testing::Test {
protected:
    Outcome run(const std::string& arguments)
    {
        // The arguments go into the shell line as they are, so callers put their own quotes around
        // paths.
        return testsupport::runShellCommand(
            fmt::format("'{}' {} --device-root '{}'", TW_PROGRAM, arguments, (folder / "device").string()), folder.path());
    }

    // A theme folder holding the theme as its Info.plist.
    fs::path themeFolder(const core::Value& theme)
    {
        // The path is the same at each call: a second theme in one test replaces the first.
        auto path = folder / "Theme";
        fs::create_directories(path);
        EXPECT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(path / "Info.plist", theme)));
        return path;
    }

    testsupport::TemporaryFolder folder;
};

TEST_F(PreviewAndCheckCommands, CheckPrintsEveryTextPairAndExitsOneWhenAnyFails)
{
    // The catalogue's own colours, as a fresh install has them: every text and distinction passes.
    auto outcome = run("check");
    EXPECT_EQ(outcome.status, 0) << outcome.standardOutput << outcome.standardError;
    std::istringstream lines(outcome.standardOutput);
    std::vector<std::string> report;
    for (std::string line; std::getline(lines, line);)
        report.push_back(line);
    ASSERT_EQ(report.size(), 11u) << outcome.standardOutput;
    EXPECT_EQ(report[1], "sent-sms-balloon: green-balloon-text-color on green-balloon-colors_1 + green-balloon-colors_2  4.68  pass");
    // Each line of the report ends in its verdict, so its last four characters are enough.
    for (const auto& line : report)
        EXPECT_EQ(line.substr(line.size() - 4), "pass") << line;

    // White text on a pale green balloon is hard to read.
    auto theme = readableTheme();
    // White against this lighter end of the gradient comes to about 1.9, against the darker end to
    // about 2.8. The report gives the lower of the two, the place where the text is hardest to
    // read.
    theme["green-balloon-colors_1"] = "#5FD36BFF";
    theme["green-balloon-colors_2"] = "#2FB047FF";
    theme["green-balloon-text-color"] = "#FFFFFFFF";
    outcome = run(fmt::format("check --theme '{}'", themeFolder(theme).string()));
    EXPECT_EQ(outcome.status, 1) << outcome.standardError;
    EXPECT_NE(outcome.standardOutput.find(
                  "sent-sms-balloon: green-balloon-text-color on green-balloon-colors_1 + green-balloon-colors_2  1.90  fail"),
        std::string::npos) << outcome.standardOutput;

    outcome = run(fmt::format("check --theme '{}'", themeFolder(readableTheme()).string()));
    EXPECT_EQ(outcome.status, 0) << outcome.standardOutput << outcome.standardError;
    EXPECT_EQ(outcome.standardOutput.find("fail"), std::string::npos);
    // Black on white is the largest ratio there is: (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NE(outcome.standardOutput.find("timestamp: timestamp-text-color on list-background-image  21.00  pass"),
        std::string::npos) << outcome.standardOutput;
}

TEST_F(PreviewAndCheckCommands, CheckReadsABinaryInfoPlistToo)
{
    auto theme = readableTheme();
    // White on the white list background gives 1.00. The catalogue's own colours pass, so this
    // failure also shows that the values came from the binary file.
    theme["contact-name-color"] = "#FFFFFFFF";
    auto xml = core::PropertyList::toXml(theme);
    ASSERT_TRUE(testsupport::succeeded(xml));
    plist_t root = nullptr;
    plist_from_xml(xml->data(), static_cast<uint32_t>(xml->size()), &root);
    char* binary = nullptr;
    uint32_t length = 0;
    // libplist allocates the buffer and leaves it to the caller. It does not depend on the tree,
    // which can be freed first; the buffer itself is freed once it is written.
    plist_to_bin(root, &binary, &length);
    plist_free(root);
    ASSERT_TRUE(binary);
    // The length is passed along because a binary property list can contain zero bytes, where a C
    // string would end.
    testsupport::writeBytes(folder / "Info.plist", std::string_view(binary, length));
    free(binary);

    // Here --theme names the property list itself; the other tests give it the folder that holds
    // an Info.plist.
    auto outcome = run(fmt::format("check --theme '{}'", (folder / "Info.plist").string()));
    EXPECT_EQ(outcome.status, 1) << outcome.standardError;
    EXPECT_NE(outcome.standardOutput.find("contact-name: contact-name-color on conversation-list-background-color  1.00  fail"),
        std::string::npos) << outcome.standardOutput;
}

TEST_F(PreviewAndCheckCommands, BadInputIsStatusTwoWithAMessage)
{
    testsupport::writeBytes(folder / "notes.txt", "not a property list");
    // A well-formed property list, but with an array at the top where a theme needs a dictionary:
    // parsing alone is not enough to be accepted.
    testsupport::writeBytes(folder / "list.plist", *core::PropertyList::toXml(core::Value::array({ "a" })));
    // Each message is the part of standard error that tells the user what to correct: the path
    // that was given, or the option that is wrong or absent.
    struct Case {
        std::string arguments;
        std::string message;
    } cases[] = {
        { "check --theme /nonexistent/Theme", "/nonexistent/Theme" },
        { fmt::format("check --theme '{}'", (folder / "notes.txt").string()), "notes.txt" },
        { fmt::format("check --theme '{}'", (folder / "list.plist").string()), "list.plist" },
        { fmt::format("preview --theme '{}' -o '{}'", (folder / "notes.txt").string(), (folder / "p.png").string()), "notes.txt" },
        { fmt::format("preview --page chat -o '{}'", (folder / "p.png").string()), "--page" },
        { "preview", "--output" },
    };
    for (const auto& testCase : cases) {
        auto outcome = run(testCase.arguments);
        EXPECT_EQ(outcome.status, 2) << testCase.arguments;
        EXPECT_NE(outcome.standardError.find(testCase.message), std::string::npos)
            << testCase.arguments << " said: " << outcome.standardError;
    }
    // Two of the cases name this output, so it also shows that refused input leaves no picture
    // behind.
    EXPECT_FALSE(fs::exists(folder / "p.png"));
}

TEST_F(PreviewAndCheckCommands, PreviewWritesThePictureAndItsPartsWhereTheyAreDrawn)
{
    auto theme = readableTheme();
    // One colour for the whole sent SMS balloon, text included, so its frame's middle shows it.
    for (const char* key : { "green-balloon-colors_1", "green-balloon-colors_2", "green-balloon-text-color" })
        theme[key] = "#3366CCFF";
    auto png = folder / "preview.png", parts = folder / "parts.json";
    auto outcome = run(fmt::format("preview --theme '{}' --parts '{}' -o '{}'", themeFolder(theme).string(),
        parts.string(), png.string()));
    ASSERT_EQ(outcome.status, 0) << outcome.standardError;

    auto picture = ui::Image::fromPngFile(png);
    ASSERT_TRUE(picture);
    // Two pages of 320 x 568 points side by side at scale 2: 2 * 320 * 2 = 1280 wide and 568 * 2 =
    // 1136 high.
    EXPECT_EQ(picture->pixelWidth(), 1280);
    EXPECT_EQ(picture->pixelHeight(), 1136);

    auto list = core::Value::parse(testsupport::readBytes(parts));
    int balloons = 0, dates = 0;
    for (const auto& part : list) {
        if (part["part"] == "sent-sms-balloon") {
            ++balloons;
            EXPECT_EQ(part["page"], "conversation");
            EXPECT_EQ(part["keys"], core::Value::array({ "green-balloon-colors_1", "green-balloon-colors_2",
                                        "green-balloon-text-color", "balloon-style", "message-font-size", "balloon-shadow", "balloon-tails" }));
            // Text in the balloon's own colour has the lowest possible contrast. The preview only
            // records this and still ends with status 0, where "check" would end with 1.
            EXPECT_EQ(part["contrast"], 1.0);
            EXPECT_EQ(part["passes"], false);
            // The frame is x, y, width and height in points. A frame of 200, 100, 100, 40 has its
            // middle at 250, 120, which is pixel 500, 240 at scale 2.
            const auto& frame = part["frame"];
            auto middle = testsupport::pixelAtPoint(*picture, 2, frame[0].get<double>() + frame[2].get<double>() / 2,
                frame[1].get<double>() + frame[3].get<double>() / 2);
            EXPECT_TRUE(testsupport::near(middle, 0x33, 0x66, 0xCC)) << middle;
        }
        if (part["part"] == "date") {
            ++dates;
            EXPECT_EQ(part["page"], "list");
            // Frames are measured over the whole picture, and the list page stands to the right of
            // the 320 points of the conversation.
            EXPECT_GE(part["frame"][0].get<double>(), 320);
            EXPECT_EQ(part["passes"], true);
        }
        if (part["part"] == "typing-bar") {
            // A part without a text pair to measure leaves the key out altogether.
            EXPECT_FALSE(part.contains("contrast"));
        }
    }
    // The checks in the loop run only for parts that are found; the counts make sure they were.
    EXPECT_EQ(balloons, 1);
    EXPECT_EQ(dates, 5);

    // One page at scale 1; an output that cannot be written is status 1.
    outcome = run(fmt::format("preview --page list --scale 1 -o '{}'", png.string()));
    // Writes over the two-page picture, so the size read below can only come from this run.
    ASSERT_EQ(outcome.status, 0) << outcome.standardError;
    picture = ui::Image::fromPngFile(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 320);
    EXPECT_EQ(picture->pixelHeight(), 568);
    outcome = run(fmt::format("preview -o '{}'", (folder / "no-such-folder" / "p.png").string()));
    // A failed write is told apart from bad arguments, which end with status 2; the absent folder
    // is not created.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.standardError.find("no-such-folder/p.png: No such file or directory"), std::string::npos)
        << outcome.standardError;
}

// "-" is standard output, as for the script's own preview: the same PNG, and no file named "-".
TEST_F(PreviewAndCheckCommands, PreviewToADashWritesThePngToStandardOutput)
{
    auto png = folder / "preview.png";
    ASSERT_EQ(run(fmt::format("preview --page list -o '{}'", png.string())).status, 0);
    auto outcome = run("preview --page list -o -");
    ASSERT_EQ(outcome.status, 0) << outcome.standardError;
    // Equal bytes also mean that no message or log line is mixed into the PNG on standard output.
    EXPECT_EQ(outcome.standardOutput, testsupport::readBytes(png));
    EXPECT_FALSE(fs::exists(folder / "-"));
}

}
