// `tintwright push`, `export` and `import` run as a user runs them: exit statuses, and pushes killed at
// random moments against a real sshd.

#include "tests/support/FileBytes.h"
#include "tests/support/FolderContents.h"
#include "tests/support/Program.h"
#include "tests/support/SshServer.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testsupport::folderContents;
using testsupport::Program;

// Runs the program's delivery commands and compares the theme folders at both ends. The helper
// command puts the program and the device root before the arguments, push builds on it with the
// port, key and options of a running SshServer, and save writes the local theme to be sent. Since
// remote, which plays the phone's themes folder, lies in the same temporary folder as root, a test
// reads what arrived straight from disk. Tests that expect a push to succeed save a theme first.
class DeliverCommandsTest : public testing::Test {
protected:
    std::vector<std::string> command(std::vector<std::string> arguments) const
    {
        // Three words go in front, so the subcommand ends up at index 3 of the result when the
        // caller put it first.
        arguments.insert(arguments.begin(), { TW_PROGRAM, "--device-root", root.string() });
        return arguments;
    }

    std::vector<std::string> push(const testsupport::SshServer& server, std::vector<std::string> more = {}) const
    {
        std::vector<std::string> arguments { "push", "--port", std::to_string(server.port()), "--identity",
            server.userKey().string() };
        // The extra arguments go in before the server's options and the destination, so they
        // follow --identity and its value.
        arguments.insert(arguments.end(), more.begin(), more.end());
        for (const auto& option : server.clientOptions()) {
            arguments.push_back("--ssh-option");
            arguments.push_back(option);
        }
        // The destination between options, as a user may put it: no --ssh-option takes it for its own.
        arguments.push_back(testsupport::SshServer::user() + "@127.0.0.1");
        // This points the push at the test's own folder, where besideTheme and folderContents
        // look.
        arguments.insert(arguments.end(), { "--remote-dir", remote.string() });
        return command(arguments);
    }

    // A saved theme that differs from the last in every file, with a large image of its own so that a
    // push takes long enough to be cut in every phase.
    std::map<std::string, std::string> save(int round)
    {
        // Seeding with the round makes the same round give the same image, so a failing one can be
        // repeated, while successive rounds differ.
        std::mt19937 random(static_cast<unsigned>(round));
        // Random bytes hardly compress, so the 768 KiB stay a real load on the connection.
        std::string image(768 * 1024, '\0');
        for (auto& byte : image)
            byte = static_cast<char>(random());
        // The map has the form folderContents returns, so a test can compare the two directly. The
        // text "<folder>" marks UIKit itself as a directory rather than a file with contents.
        std::map<std::string, std::string> theme { { "Info.plist", "theme " + std::to_string(round) },
            { "UIKit", "<folder>" }, { "UIKit/UnreadIndicator@2x.png", "indicator " + std::to_string(round) },
            { "Balloon@2x.png", image } };
        // Clearing the folder first makes it hold exactly what the returned map says.
        fs::remove_all(themeFolder);
        testsupport::writeFolder(themeFolder, theme);
        return theme;
    }

    std::vector<std::string> besideTheme() const
    {
        std::vector<std::string> names;
        // The names directly under the remote folder show leftovers of a push as well as themes.
        // Their order is unspecified, so a test that expects two names compares without order. The
        // iterator throws if the folder does not exist yet.
        for (const auto& entry : fs::directory_iterator(remote))
            names.push_back(entry.path().filename());
        return names;
    }

    // Members are initialised in the order they are declared, so the folder has to stay ahead of
    // the paths built from it, and root ahead of themeFolder.
    testsupport::TemporaryFolder folder;
    fs::path root = folder / "device";
    fs::path themeFolder = root / "var/mobile/Library/biteThemes/Tintwright";
    fs::path remote = folder / "remote";
};

TEST_F(DeliverCommandsTest, MisuseGivesAMessageAndStatusTwo)
{
    // No server runs and no theme is saved here, so each case has to be turned down for its
    // arguments.
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        { { "push" }, "destination" },
        { { "push", "--port", "0", "phone" }, "--port" },
        { { "push", "--port", "many", "phone" }, "--port" },
        { { "push", "--ssh-option", "NoEquals", "phone" }, "KEY=VALUE" },
        { { "push", "--identity", "/nonexistent/key", "phone" }, "/nonexistent/key" },
        { { "push", "mobile@" }, "[USER@]HOST" },
        { { "export", "-o", "x.deb" }, "--deb or --zip" },
        { { "export", "--deb", "--zip", "-o", "x" }, "excludes" },
        { { "export", "--deb" }, "--output" },
        { { "import" }, "source is required" },
    };
    for (const auto& testCase : cases) {
        // A bare push or import has no second word, hence the check on the size.
        SCOPED_TRACE(testCase.arguments[0] + " " + (testCase.arguments.size() > 1 ? testCase.arguments[1] : ""));
        auto outcome = Program::run(command(testCase.arguments));
        EXPECT_EQ(outcome.status, 2);
        EXPECT_THAT(outcome.standardError, HasSubstr(testCase.message));
    }
}

TEST_F(DeliverCommandsTest, PushAllSendsEachThemeToItsOwnFolder)
{
    testsupport::SshServer server;
    auto mine = save(1);
    ASSERT_EQ(Program::run(command({ "--quiet", "new", "Night" })).status, 0);
    // An older theme of the same name is put on the phone side, so the comparison below shows a
    // replacement and not just a first copy.
    testsupport::writeBytes(remote / "Night/Info.plist", "an older Night");
    auto pushed = Program::run(push(server, { "--all" }));
    ASSERT_EQ(pushed.status, 0) << pushed.standardError;
    EXPECT_EQ(folderContents(remote / "Tintwright"), mine);
    EXPECT_EQ(folderContents(remote / "Night"), folderContents(root / "var/mobile/Library/biteThemes/Night"));
    EXPECT_THAT(besideTheme(), testing::UnorderedElementsAre("Tintwright", "Night"));

    // One theme by name, the other left as it was.
    testsupport::writeBytes(remote / "Tintwright/Mine.png", "kept");
    testsupport::writeBytes(remote / "Night/Info.plist", "an older Night");
    // The name is given in lower case on purpose: it still has to find Night.
    auto one = Program::run(push(server, { "--theme-name", "night" }));
    ASSERT_EQ(one.status, 0) << one.standardError;
    // This picture is not part of the local theme, so its survival shows that the other theme was
    // not replaced along with Night.
    EXPECT_EQ(testsupport::readBytes(remote / "Tintwright/Mine.png"), "kept");
    EXPECT_EQ(folderContents(remote / "Night"), folderContents(root / "var/mobile/Library/biteThemes/Night"));
}

TEST_F(DeliverCommandsTest, WhatCannotBeDoneSaysWhyWithStatusOne)
{
    testsupport::SshServer server;
    // This has to run before save, while the device root still holds no theme.
    auto noTheme = Program::run(push(server));
    EXPECT_EQ(noTheme.status, 1);
    EXPECT_THAT(noTheme.standardError, HasSubstr("No saved theme"));

    save(0);
    // A correct command line is built first and then its key is swapped for one the server does
    // not accept. The search succeeds because push put the user key in the list.
    auto wrongKey = push(server);
    *std::find(wrongKey.begin(), wrongKey.end(), server.userKey().string()) = server.otherKey().string();
    auto refused = Program::run(wrongKey);
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.standardError, HasSubstr("refused the authentication"));

    // The arguments are well formed and the output's folder is missing, so the status is 1 and not
    // the 2 given for misuse.
    auto exported = Program::run(command({ "export", "--zip", "-o", (folder / "missing" / "x.zip").string() }));
    EXPECT_EQ(exported.status, 1);
    auto imported = Program::run(command({ "import", (folder / "nothing.deb").string() }));
    EXPECT_EQ(imported.status, 1);
    EXPECT_THAT(imported.standardError, HasSubstr("Nothing to import"));
}

TEST_F(DeliverCommandsTest, QuietSaysNothingWhenItWorked)
{
    testsupport::SshServer server;
    save(0);
    auto pushCommand = push(server);
    pushCommand.push_back("--quiet");
    for (const auto& arguments : { command({ "export", "--zip", "-o", (folder / "theme.zip").string(), "--quiet" }), pushCommand }) {
        // Index 3 is the subcommand, after the program, --device-root and its value.
        SCOPED_TRACE(arguments[3]);
        auto outcome = Program::run(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.standardError;
        EXPECT_EQ(outcome.standardError, "");
        EXPECT_EQ(outcome.standardOutput, "");
    }
    // Silence could also mean that nothing was done, so the results of both commands are checked.
    EXPECT_TRUE(fs::exists(folder / "theme.zip"));
    EXPECT_EQ(besideTheme(), std::vector<std::string> { "Tintwright" });
}

TEST_F(DeliverCommandsTest, APushKilledAtAnyMomentLeavesAWholeThemeAndTheNextPushSucceeds)
{
    testsupport::SshServer server;
    auto onPhone = save(0);
    auto started = std::chrono::steady_clock::now();
    // One uncut push gives the phone a whole theme to start from and measures how long a push
    // takes.
    ASSERT_EQ(Program::run(push(server)).status, 0);
    auto pushTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    std::mt19937 random(13);
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        auto next = save(round);
        {
            Program cut(push(server));
            // The delay lies between nothing and the full measured time, so cuts can fall anywhere
            // from the program's start to about its end.
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, pushTime.count())(random)));
            // The whole process group is killed, so that a client started by the program does not
            // carry on with the transfer.
            cut.killGroup();
            cut.wait();
        }
        // What the cut connection left running on the phone side finishes or stops first.
        ASSERT_TRUE(server.waitUntilIdle(remote.string()));
        auto afterCut = folderContents(remote / "Tintwright");
        // Each round changes every file, so a mixture of old and new files equals neither map and
        // fails here.
        EXPECT_TRUE(afterCut == onPhone || afterCut == next) << "a theme of " << afterCut.size() << " entries";

        auto outcome = Program::run(push(server));
        ASSERT_EQ(outcome.status, 0) << outcome.standardError;
        EXPECT_EQ(folderContents(remote / "Tintwright"), next);
        // The cut push may have left something beside the theme; the next successful push has to
        // leave the theme alone there, without help from the test.
        EXPECT_EQ(besideTheme(), std::vector<std::string> { "Tintwright" });
        // The theme just sent is the old one that the next cut has to preserve or replace whole.
        onPhone = next;
    }
}

TEST_F(DeliverCommandsTest, AnExportOfAPathThatHoldsNoThemeSaysWhatIsWrongWithThePath)
{
    // The contents are a valid property list, so it is the file's name that has to be objected to.
    testsupport::writeBytes(folder / "foo.plist", "<plist version=\"1.0\"><dict/></plist>");
    fs::create_directories(folder / "empty");
    struct Case {
        fs::path theme;
        std::string message;
    } cases[] = {
        { folder / "foo.plist", (folder / "foo.plist").string() + " is not a theme folder or the Info.plist of one" },
        { folder / "empty", "No Info.plist in " + (folder / "empty").string() + ": not a theme folder" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.theme.string());
        auto outcome = Program::run(command({ "export", "--theme", testCase.theme.string(), "--zip", "-o", (folder / "x.zip").string() }));
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.standardError, HasSubstr(testCase.message));
        // The user named a path, so a message about saved themes would point to the wrong place.
        EXPECT_THAT(outcome.standardError, testing::Not(HasSubstr("saved theme")));
        EXPECT_FALSE(fs::exists(folder / "x.zip"));
    }
}

}
