// The program with a catalogue it cannot use or a saved copy it cannot read, run as a user runs it.

#include "platform/core/PropertyList.h"
#include "platform/core/Value.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderContents.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::Program::Outcome;

// Each test runs the program through a shell on a private resources folder and device root. The
// constructor copies the images but no catalogue, so a test has to write the catalogue it wants
// before it calls run(). It also stores the same colour in the saved copy and in the theme's
// property list, which lets a test see that a refused start changed nothing, or that settings came
// from the theme when the saved copy was damaged.
class UnusableFiles : public ::testing::Test {
protected:
    UnusableFiles()
    {
        fs::create_directories(resources());
        for (const auto& entry : fs::directory_iterator(fs::path(TW_SOURCE_DIR) / "resources")) {
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), resources() / entry.path().filename());
        }
        // Saved choices from an earlier run, which a refused start must leave alone.
        for (const auto& file : { savedCopy(), themePropertyList() }) {
            fs::create_directories(file.parent_path());
            // EXPECT, as an ASSERT returns from the function it stands in and cannot be used in a
            // constructor.
            EXPECT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(file, core::Value { { "green-balloon-colors_1", "#123456FF" } })));
        }
    }

    fs::path resources() const { return folder / "resources"; }
    fs::path catalogue() const { return resources() / "initialDatasource.txt"; }
    fs::path deviceRoot() const { return folder / "device"; }
    fs::path savedCopy() const { return deviceRoot() / "var/mobile/Documents/Tintwright/Info.plist"; }
    fs::path themePropertyList() const { return deviceRoot() / "var/mobile/Library/biteThemes/Tintwright/Info.plist"; }

    // Runs the program (shell words) with `prefix` before it, e.g. an environment change, and `input` as
    // its standard input.
    Outcome run(const std::string& arguments, const std::string& prefix = "", const std::string& input = "",
        const fs::path& program = TW_PROGRAM)
    {
        // The prefix stands before `timeout`, so it applies to the program as well. A program that
        // hangs is ended after 60 seconds and fails the status check instead of blocking the
        // tests. The paths are quoted, while prefix and arguments are left for the shell to split.
        return testsupport::runShellCommand(fmt::format("{} timeout 60 '{}' --device-root '{}' --resources '{}' {}", prefix,
                                                program.string(), deviceRoot().string(), resources().string(), arguments),
            folder.path(), input);
    }

    // The program with its modules, copied where another user can reach them: the build tree may lie in a
    // folder only its owner can enter (a clone in a mktemp -d folder, or in /root).
    fs::path reachableProgram() const
    {
        // bin and lib stay side by side as in the build tree, so the modules have the same place
        // relative to the program.
        fs::path tree = folder / "program";
        fs::create_directories(tree / "bin");
        fs::create_directories(tree / "lib");
        fs::copy_file(TW_PROGRAM, tree / "bin/tintwright");
        fs::copy(fs::path(TW_PROGRAM).parent_path() / "../lib/tintwright", tree / "lib/tintwright", fs::copy_options::recursive);
        return tree / "bin/tintwright";
    }

    testsupport::TemporaryFolder folder;
};

// One way of starting the program, with the words its refusal has to begin with.
struct Mode {
    const char* arguments;
    const char* prefix;
    const char* refusal; // how the message starts
};

// The window without a display to open on: the catalogue is refused before any window is tried.
const Mode modes[] = {
    { "", "env -u DISPLAY -u WAYLAND_DISPLAY", "Cannot start: " },
    { "--headless", "", "Cannot start: " },
    { "plist", "", "Cannot print the theme property list: " },
};

// Counts line breaks, so a last line without one is not counted: "a\nb" gives 1.
std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Eight catalogues in three modes give 24 runs, all held to the same message, status and untouched
// device root.
TEST_F(UnusableFiles, AnUnusableCatalogueIsRefusedInEveryModeWithOneMessageAndNothingWritten)
{
    // `make` writes the catalogue and `reason` is the end of the message. Byte positions count
    // from 1: the broken JSON is 9 bytes long, so the error is at byte 10, where the text ends. In
    // the UTF-8 case the bracket and the quote are bytes 1 and 2, and the bad byte is the third.
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> make;
        std::string reason;
    } cases[] = {
        { "missing", [](const fs::path&) {}, "No such file or directory" },
        { "empty", [](const fs::path& path) { testsupport::writeBytes(path, ""); }, "the file is empty" },
        { "not JSON", [](const fs::path& path) { testsupport::writeBytes(path, "[{\"key\": "); }, "not JSON (byte 10)" },
        { "not an array", [](const fs::path& path) { testsupport::writeBytes(path, "{}"); }, "not a JSON array of elements" },
        { "invalid UTF-8", [](const fs::path& path) { testsupport::writeBytes(path, "[\"\xC0\xAF\"]"); }, "not valid UTF-8 (byte 3)" },
        { "too deep", [](const fs::path& path) { testsupport::writeBytes(path, std::string(1000, '[') + std::string(1000, ']')); },
            "nested deeper than 512 levels" },
        { "a folder", [](const fs::path& path) { fs::create_directories(path); }, "not a file" },
        { "nothing left", [](const fs::path& path) { testsupport::writeBytes(path, R"([{"key": "name", "name": "Name"}, 7])"); },
            "no usable element in it" },
    };
    // One snapshot serves all runs, since none of them may change anything.
    auto before = testsupport::folderContents(deviceRoot());
    for (const auto& c : cases) {
        // remove_all, because one case leaves a folder at this path, and because it accepts that
        // nothing is there, as in the first round.
        fs::remove_all(catalogue());
        c.make(catalogue());
        for (const auto& mode : modes) {
            auto outcome = run(mode.arguments, mode.prefix);
            // The window mode has no arguments, so it is given a name for the failure messages.
            std::string label = std::string(c.label) + " / " + (mode.arguments[0] ? mode.arguments : "window");
            EXPECT_EQ(outcome.status, 1) << label << ": " << outcome.standardError;
            std::string expected = std::string(mode.refusal) + "the element catalogue " + catalogue().string()
                + " cannot be used: " + c.reason + "\n";
            // Only the end is compared, which leaves room for other output before the refusal.
            EXPECT_TRUE(outcome.standardError.ends_with(expected)) << label << " said: " << outcome.standardError;
            // Counted from the first "Cannot " on: exactly one line break means the refusal is one
            // line and nothing follows it.
            EXPECT_EQ(lineCount(outcome.standardError.substr(outcome.standardError.find("Cannot "))), 1u) << label;
            EXPECT_EQ(outcome.standardOutput, "") << label;
            EXPECT_EQ(testsupport::folderContents(deviceRoot()), before) << label << ": something under the device root changed";
        }
    }
}

TEST_F(UnusableFiles, ACatalogueTheUserCannotReadIsRefusedWithTheSystemsReason)
{
    testsupport::writeBytes(catalogue(), R"([{"key": "k", "name": "n", "section": "S"}])");
    // The content is a usable catalogue, so the missing read permission is the only reason left
    // for refusing it.
    fs::permissions(catalogue(), fs::perms::owner_read | fs::perms::owner_write);
    // The program runs as an unprivileged user who may enter the folders but not read the file.
    fs::path program = reachableProgram();
    // Opening a file needs the right to enter each folder above it. The loop adds that right from
    // the resources folder upwards and stops at the root, which is its own parent.
    for (fs::path up = catalogue().parent_path(); up != up.parent_path(); up = up.parent_path())
        fs::permissions(up, fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(folder.path(), fs::perms::others_all, fs::perm_options::add);
    // setpriv changes user and group and drops the extra groups, so no leftover membership grants
    // access. Switching user needs privileges, so the test depends on being run with them.
    auto outcome = run("plist", "setpriv --reuid=65534 --regid=65534 --clear-groups", "", program);
    EXPECT_EQ(outcome.status, 1) << outcome.standardError;
    EXPECT_TRUE(outcome.standardError.ends_with("Cannot print the theme property list: the element catalogue " + catalogue().string()
        + " cannot be used: Permission denied\n"))
        << outcome.standardError;
}

TEST_F(UnusableFiles, AnUnreadableSavedCopyIsMovedAsideAndTheEditorSaysSo)
{
    // The real catalogue, so that the start gets past it and reaches the saved copy.
    testsupport::writeBytes(catalogue(), testsupport::readBytes(fs::path(TW_SOURCE_DIR) / "resources/initialDatasource.txt"));
    testsupport::writeBytes(savedCopy(), "cut sho");

    // `plist` reads the theme in its place but moves nothing: it writes nothing anywhere.
    auto printed = run("plist");
    EXPECT_EQ(printed.status, 0) << printed.standardError;
    // The damaged saved copy no longer holds this colour, so it can only come from the theme's
    // property list that the constructor wrote.
    EXPECT_NE(printed.standardOutput.find("<string>#123456FF</string>"), std::string::npos);
    EXPECT_NE(printed.standardError.find("SAVED COPY UNREADABLE " + savedCopy().string()
                  + " (not a property list, or cut short): settings taken from the theme folder"),
        std::string::npos)
        << printed.standardError;
    // Still in its place and unchanged, which the next run needs in order to find it damaged
    // again.
    EXPECT_EQ(testsupport::readBytes(savedCopy()), "cut sho");

    // Unlike `plist`, the editor moves the file. The dump shows its window as it stands right
    // after the start.
    auto outcome = run("--headless --script -", "", "dump -\n");
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    auto aside = savedCopy().string() + ".unreadable";
    EXPECT_EQ(testsupport::readBytes(aside), "cut sho");
    // Moved and not copied: nothing may be left under the old name, while the bytes live on under
    // the new one.
    EXPECT_FALSE(fs::exists(savedCopy()));
    EXPECT_NE(outcome.standardError.find("SAVED COPY UNREADABLE " + savedCopy().string()
                  + " (not a property list, or cut short): moved to " + aside + "; settings taken from the theme folder"),
        std::string::npos)
        << outcome.standardError;
    EXPECT_NE(outcome.standardOutput.find("Saved Settings Unreadable"), std::string::npos) << "the alert shows at start";
    // The alert gives the full path too, as a user of the window does not see standard error.
    EXPECT_NE(outcome.standardOutput.find("The unreadable file was kept as " + aside + "."), std::string::npos);
}

}
