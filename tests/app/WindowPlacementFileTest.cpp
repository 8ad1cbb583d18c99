// The window's placement kept between runs: written and read back, where the settings folder is, and
// every kind of bad file falling back to the default placement.

#include "app/WindowPlacementFile.h"

#include "platform/core/Value.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using tintwright::WindowPlacementFile;

// Takes a window placement through a JSON file on disk, using real files in temporary folders. A
// placement goes out through write() and back through read(), or bytes are planted first so that
// read() has to answer with an empty optional. LogCapture counts the lines logged meanwhile, which
// tells a silent refusal from a reported one. The default path test touches no file and works on
// environment variables alone.
TEST(WindowPlacementFile, WritesThePlacementAndReadsItBackMakingTheFolder)
{
    testsupport::TemporaryFolder folder;
    WindowPlacementFile file(folder / "config/tintwright/window.json");
    file.write({ -40, 25, 640, 1136 });
    EXPECT_EQ(file.read(), (ui::WindowPlacement { -40, 25, 640, 1136 }));
    // Compares parsed values rather than text, so spacing in the file is free while member names
    // and numbers are fixed.
    EXPECT_EQ(core::Value::parse(testsupport::readBytes(folder / "config/tintwright/window.json")),
        (core::Value { { "x", -40 }, { "y", 25 }, { "width", 640 }, { "height", 1136 } }));

    file.write({ 1, 2, 3, 4 });
    EXPECT_EQ(file.read(), (ui::WindowPlacement { 1, 2, 3, 4 }));
}

TEST(WindowPlacementFile, LiesInTheConfigFolderOfTheDesktop)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv or
    // unsetenv changes the variable.
    std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(WindowPlacementFile::defaultPath(), "/somewhere/config/tintwright/window.json");
    ::unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(WindowPlacementFile::defaultPath(), std::filesystem::path(home) / ".config/tintwright/window.json");
    }
    // A variable that was unset at the start needs nothing here, since unsetenv above has left it
    // that way.
    if (previous)
        ::setenv("XDG_CONFIG_HOME", previous->c_str(), 1);
}

TEST(WindowPlacementFile, ABadOrMissingFileGivesNoPlacementAndSaysWhyOnce)
{
    // The last case is valid JSON behind 10,000 spaces, so only its length can be the reason for
    // refusing it.
    struct Case {
        const char* name;
        std::optional<std::string> contents; // none: no file at all
        bool logged;
    } cases[] = {
        { "missing", std::nullopt, false },
        { "empty", "", true },
        { "not JSON", "{\"x\": 1,", true },
        { "not an object", "[1, 2, 3, 4]", true },
        { "a member missing", R"({"x": 1, "y": 2, "width": 3})", true },
        { "a text", R"({"x": "1", "y": 2, "width": 3, "height": 4})", true },
        { "a fraction", R"({"x": 1.5, "y": 2, "width": 3, "height": 4})", true },
        { "no width", R"({"x": 1, "y": 2, "width": 0, "height": 4})", true },
        { "too high", R"({"x": 1, "y": 2, "width": 3, "height": 99999999999})", true },
        { "too far", R"({"x": -40000, "y": 2, "width": 3, "height": 4})", true },
        { "too big to be one", std::string(10000, ' ') + R"({"x": 1, "y": 2, "width": 3, "height": 4})", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TemporaryFolder folder;
        if (c.contents)
            testsupport::writeBytes(folder / "window.json", *c.contents);
        // Starts after the file is planted and anew for each case, so the count covers this one
        // read().
        testsupport::LogCapture log;
        EXPECT_EQ(WindowPlacementFile(folder / "window.json").read(), std::nullopt);
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u);
    }
}

TEST(WindowPlacementFile, AFolderInTheWayIsLoggedAndNothingElseHappens)
{
    testsupport::TemporaryFolder folder;
    testsupport::writeBytes(folder / "config", "a file where the folder goes");
    testsupport::LogCapture log;
    WindowPlacementFile file(folder / "config/window.json");
    file.write({ 1, 2, 3, 4 });
    // Counted before read() runs, so the single line belongs to write().
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(file.read(), std::nullopt);
    EXPECT_EQ(testsupport::readBytes(folder / "config"), "a file where the folder goes");
}

}
