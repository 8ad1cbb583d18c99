// `tintwright check --suggest|--apca|--vision` and `tintwright fix`, run as a user runs them on a device
// root of their own: the fixes printed, applied, saved as Save Theme saves, the replaced saved copy kept.

#include "platform/core/PropertyList.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderContents.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::Program::Outcome;

// Runs the built command through a shell on a device root inside a temporary folder. GoogleTest
// builds a new fixture for each test, so the root does not exist until a test or the command
// creates something in it. That is what lets tests assert that a path is absent to prove nothing
// was written.
class FixCommands : public ::testing::Test {
protected:
    // The arguments are pasted in unquoted for the shell to split, so a caller must quote a colour
    // itself: a bare # at the start of a word would begin a shell comment and swallow the
    // --device-root that follows.
    Outcome run(const std::string& arguments)
    {
        return testsupport::runShellCommand(
            fmt::format("'{}' {} --device-root '{}'", TW_PROGRAM, arguments, device().string()), folder.path());
    }
    fs::path device() const { return folder / "device"; }
    fs::path savedCopy() const { return device() / "var/mobile/Documents/Tintwright/Info.plist"; }
    fs::path themeFolder() const { return device() / "var/mobile/Library/biteThemes/Tintwright"; }

    // A saved copy with a timestamp too pale for the conversation background, all else as shipped.
    void saveAPaleTimestamp()
    {
        // A new device root has no folders yet, so the parent must be made before the file can be
        // written.
        fs::create_directories(savedCopy().parent_path());
        core::Value saved { { "timestamp-text-color", "#DDDDDDFF" } };
        // An ASSERT in a helper returns from the helper alone; the test that called it records the
        // failure and carries on.
        ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(savedCopy(), saved)));
    }

    testsupport::TemporaryFolder folder;
};

TEST_F(FixCommands, CheckSuggestsFixesUnderFailingLinesAndAddsLcAndSimulatedPairs)
{
    saveAPaleTimestamp();
    auto outcome = run("check --suggest --apca --vision protanopia");
    // Status 2 is what misuse gives in the tests below. Ruling out just that leaves the status of
    // a check with failing pairs open here.
    EXPECT_NE(outcome.status, 2) << outcome.standardError;
    const auto& text = outcome.standardOutput;
    auto line = text.find("timestamp: timestamp-text-color on list-background-image");
    ASSERT_NE(line, std::string::npos) << text;
    // Cuts the output to start right after the failing line, so the suggestion has to be on the
    // very next line and not merely somewhere later.
    auto next = text.substr(text.find('\n', line) + 1);
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(next.rfind("  suggest text: timestamp-text-color #", 0), 0u) << next;
    EXPECT_NE(text.find("  Lc "), std::string::npos) << text;
    EXPECT_NE(text.find("As protanopia sees the texts"), std::string::npos) << text;
    EXPECT_NE(text.find("sent-sms-balloon / sent-imessage-balloon: closest under "), std::string::npos) << text;
    // A check writes nothing.
    EXPECT_FALSE(fs::exists(themeFolder()));
}

TEST_F(FixCommands, FixSavesTheFixedThemeAndKeepsTheSavedCopyItReplaces)
{
    saveAPaleTimestamp();
    // Taken before any command runs, as the reference both for the dry run, which must leave these
    // bytes alone, and for the backup, which must equal them.
    std::string before = testsupport::readBytes(savedCopy());

    auto dry = run("fix --dry-run");
    EXPECT_EQ(dry.status, 0) << dry.standardOutput << dry.standardError;
    EXPECT_NE(dry.standardOutput.find("timestamp-text-color: #DDDDDDFF -> #"), std::string::npos) << dry.standardOutput;
    EXPECT_EQ(testsupport::readBytes(savedCopy()), before);
    EXPECT_FALSE(fs::exists(themeFolder()));
    EXPECT_FALSE(fs::exists(savedCopy().parent_path() / "Info.plist.previous"));

    auto fixed = run("fix");
    EXPECT_EQ(fixed.status, 0) << fixed.standardOutput << fixed.standardError;
    // The real run must begin with exactly what the dry run printed and may add more after it. If
    // it printed less, substr returns the shorter text and the comparison fails without throwing.
    EXPECT_EQ(fixed.standardOutput.substr(0, dry.standardOutput.size()), dry.standardOutput);
    EXPECT_TRUE(fs::exists(themeFolder() / "Info.plist"));
    EXPECT_EQ(testsupport::readBytes(savedCopy().parent_path() / "Info.plist.previous"), before);
    EXPECT_NE(testsupport::readBytes(savedCopy()), before);

    // What was saved passes every check, and a second fix has nothing to do.
    auto check = run("check");
    EXPECT_EQ(check.status, 0) << check.standardOutput;
    // This reads what the fix above saved, so it depends on that run having come first.
    auto again = run("fix --dry-run");
    EXPECT_EQ(again.standardOutput, "Nothing to change\n");
}

TEST_F(FixCommands, AnUnknownVisionIsMisuseNamingTheOptionAndItsForms)
{
    auto outcome = run("check --vision colourblind");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.standardError.find("--vision"), std::string::npos) << outcome.standardError;
    EXPECT_NE(outcome.standardError.find("deuteranopia"), std::string::npos) << outcome.standardError;
    EXPECT_FALSE(fs::exists(device() / "var/mobile/Library"));
}

}

namespace {

TEST_F(FixCommands, GenerateSavesAThemeThatPassesAndKeepsTheSeedExactly)
{
    auto dry = run("generate --from '#34C759' --scheme dark --harmony triadic --dry-run");
    EXPECT_EQ(dry.status, 0) << dry.standardError;
    // The left side is the shipped colour and the right the seed: #34C759 has no alpha, so FF is
    // added to make it opaque.
    EXPECT_NE(dry.standardOutput.find("green-balloon-colors_1: #228539FF -> #34C759FF"), std::string::npos) << dry.standardOutput;
    EXPECT_FALSE(fs::exists(themeFolder()));

    auto saved = run("generate --from '#34C759' --scheme dark --harmony triadic");
    EXPECT_EQ(saved.status, 0) << saved.standardError;
    EXPECT_EQ(saved.standardOutput.substr(0, dry.standardOutput.size()), dry.standardOutput);
    auto check = run("check");
    EXPECT_EQ(check.status, 0) << check.standardOutput;
    auto theme = core::PropertyList::readDictionaryFile(themeFolder() / "Info.plist");
    ASSERT_TRUE(testsupport::succeeded(theme));
    EXPECT_EQ((*theme)["green-balloon-colors_1"], "#34C759FF");
    // The options are left as they were.
    EXPECT_EQ((*theme)["balloon-style"], "rounded");

    // Generating again replaces the saved copy, keeping the one before as the newest backup.
    std::string first = testsupport::readBytes(savedCopy());
    // Without --scheme and --harmony the command still succeeds; --from is the one option it
    // demands, as the refusals below show.
    EXPECT_EQ(run("generate --from '#FF2D55'").status, 0);
    EXPECT_EQ(testsupport::readBytes(savedCopy().parent_path() / "Info.plist.previous"), first);
}

TEST_F(FixCommands, GenerateRefusesBadValuesNamingTheOptionAndWritesNothing)
{
    // Pairs a bad command line with two texts its error must contain: the option at fault, and one
    // accepted form or, when the option is absent, the word "required".
    struct Case {
        const char* arguments;
        const char* option;
        const char* forms;
    } cases[] = {
        { "generate --from green", "--from", "#RRGGBB" },
        { "generate --from '#12345'", "--from", "#RRGGBBAA" },
        { "generate --from '#123456' --scheme sepia", "--scheme", "dark" },
        { "generate --from '#123456' --harmony clash", "--harmony", "monochrome" },
        { "generate", "--from", "required" },
    };
    for (const auto& c : cases) {
        auto outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_NE(outcome.standardError.find(c.option), std::string::npos) << c.arguments << ": " << outcome.standardError;
        EXPECT_NE(outcome.standardError.find(c.forms), std::string::npos) << c.arguments << ": " << outcome.standardError;
    }
    // Checked once after all the cases, since a folder left behind by an earlier one would still
    // be there.
    EXPECT_FALSE(fs::exists(device() / "var"));
}

}

namespace {

TEST_F(FixCommands, PreviewDrawsThePictureAsTheKindOfVisionSeesIt)
{
    auto normal = run(fmt::format("preview -o '{}'", (folder / "normal.png").string()));
    auto achromat = run(fmt::format("preview --vision achromatopsia -o '{}'", (folder / "grey.png").string()));
    ASSERT_EQ(normal.status, 0) << normal.standardError;
    ASSERT_EQ(achromat.status, 0) << achromat.standardError;
    // Achromatopsia sees no hue: every pixel of the picture is grey.
    auto identify = testsupport::runShellCommand(
        fmt::format("convert '{}' -colorspace HSL -channel G -separate -format '%[fx:maxima]' info:", (folder / "grey.png").string()),
        folder.path());
    // In HSL the G channel holds saturation, and maxima is its highest value from 0 to 1. The
    // limit is strict near white: a pixel of 255, 255, 254 already has saturation 1, so pale
    // pixels must have equal channels to pass.
    EXPECT_LT(std::stod(identify.standardOutput), 0.02) << identify.standardOutput << identify.standardError;
    auto colourful = testsupport::runShellCommand(
        fmt::format("convert '{}' -colorspace HSL -channel G -separate -format '%[fx:maxima]' info:", (folder / "normal.png").string()),
        folder.path());
    // The ordinary picture must hold a strongly coloured pixel, or the grey result above would
    // prove nothing about the vision option.
    EXPECT_GT(std::stod(colourful.standardOutput), 0.5) << colourful.standardOutput;
}

}
