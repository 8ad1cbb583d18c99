// More than one process on one theme, as users run them: two headless saves at once, a lock another
// process holds (waited for, then named; freed when that process is killed), an export told to write
// into the live theme, and the exit status of a run whose save failed.

#include "platform/core/Value.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderContents.h"
#include "tests/support/Program.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testsupport::folderContents;
using testsupport::Program;

// Taps "Save Theme", lets the save finish and dumps the window, the save's alert on top.
constexpr const char* saveScript = "tap 160 543\nwait 1\ndump -\n";

// Holds copies of the texts, so it can be used after the parsed dump is gone.
struct Alert {
    std::string title;
    std::string message;
};

// The topmost alert of a dump.
std::optional<Alert> alertIn(const std::string& dump)
{
    // With exceptions turned off, text that is not JSON gives a discarded value. A run that dumped
    // nothing therefore counts as having no alert.
    auto tree = core::Value::parse(dump, nullptr, false);
    if (tree.is_discarded())
        return std::nullopt;
    // Each match replaces the one before, so the last AlertView among the window's direct children
    // wins. Without any, the result stays empty.
    std::optional<Alert> found;
    for (const auto& child : tree.value("children", core::Value::array())) {
        if (child.value("class", "") == "AlertView")
            found = Alert { child.value("title", ""), child.value("message", "") };
    }
    return found;
}

// Each test starts real processes on one device root and judges them by exit status, by the alert
// in the dumped window and by the files left behind. command() and headlessSave() build the
// command lines, holdLock() plays the other process, and alertIn() reads the outcome of a save
// from the program's output. The snapshots taken with folderContents() show whether a refused or
// failed run changed anything, so they have to be taken after the preparation and before the run.
class TwoWritersTest : public testing::Test {
protected:
    std::vector<std::string> command(std::vector<std::string> arguments) const
    {
        // The program and its device root fill the first three places, so the caller's own
        // arguments start at index 3.
        arguments.insert(arguments.begin(), { TW_PROGRAM, "--device-root", root.string() });
        return arguments;
    }
    // The "-" makes the program read its script from standard input, so a run needs a script as
    // its input.
    std::vector<std::string> headlessSave() const { return command({ "--headless", "--script", "-" }); }

    // Another process holding the theme's lock: util-linux flock(1) on the lock file, holding it for
    // `seconds`. Returns once the lock is taken.
    std::unique_ptr<Program> holdLock(int seconds) const
    {
        // flock creates the lock file if it is missing, but not the folder it lies in.
        fs::create_directories(savedCopyFolder);
        // With --close, flock keeps the lock to itself and does not pass it on to sleep. The
        // process holding the lock is then the one whose number a test reads from pid().
        auto holder = std::make_unique<Program>(
            std::vector<std::string> { "flock", "--exclusive", "--close", lockFile.string(), "sleep", std::to_string(seconds) });
        // Tries the lock without waiting: status 0 means the probe got it, so the holder does not
        // have it yet. A probe that gets in first does no harm, as the holder waits for its turn.
        while (Program::run({ "flock", "--nonblock", lockFile.string(), "true" }).status == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return holder;
    }

    testsupport::TemporaryFolder folder;
    // The paths below are built from one another, and members are initialised in the order they
    // are declared, so this order has to stay.
    fs::path root = folder / "device";
    fs::path themesFolder = root / "var/mobile/Library/biteThemes";
    fs::path themeFolder = themesFolder / "Tintwright";
    fs::path savedCopyFolder = root / "var/mobile/Documents/Tintwright";
    fs::path lockFile = savedCopyFolder / ".lock";
};

TEST_F(TwoWritersTest, TwoHeadlessSavesAtOnceBothSucceedAndLeaveOneWholeTheme)
{
    // The saved copy is what both will write, so neither finds it changed by the other.
    ASSERT_EQ(Program::run(headlessSave(), saveScript).status, 0);
    const auto theme = folderContents(themeFolder);
    // Guards the comparisons below: two empty folders would also be equal.
    ASSERT_THAT(theme, testing::Contains(testing::Key("Info.plist")));

    // Whether the two saves really overlap is a matter of timing, so one round would prove little.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Both processes are started before either is waited for; otherwise they would run one
        // after the other.
        Program first(headlessSave(), saveScript);
        Program second(headlessSave(), saveScript);
        for (auto* program : { &first, &second }) {
            auto outcome = program->wait();
            EXPECT_EQ(outcome.status, 0) << outcome.standardError;
            EXPECT_THAT(outcome.standardError, testing::Not(HasSubstr("could not be written"))) << outcome.standardError;
            auto alert = alertIn(outcome.standardOutput);
            // ASSERT, as the next line reads through the optional.
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title, "Saved") << alert->message;
        }
        EXPECT_EQ(folderContents(themeFolder), theme);
        std::vector<std::string> besideTheme;
        for (const auto& entry : fs::directory_iterator(themesFolder))
            besideTheme.push_back(entry.path().filename());
        // The match is exact, so a leftover folder of either process fails it.
        EXPECT_THAT(besideTheme, testing::ElementsAre("Tintwright")) << "no staging folder is left";
        // The lock file stays after both have ended. Its presence does not mean that the lock is
        // held.
        EXPECT_THAT(folderContents(savedCopyFolder), testing::ElementsAre(testing::Key(".lock"), testing::Key("Info.plist")));
        // Stops at the first bad round, so its files are not overwritten by the next one and the
        // messages are not repeated.
        if (HasFailure())
            break;
    }
}

TEST_F(TwoWritersTest, ASaveWaitsForAnotherProcessThatSoonLetsGo)
{
    // One second is shorter than the wait of at least two seconds that the next test measures, so
    // the save gets the lock in time.
    auto holder = holdLock(1);
    auto outcome = Program::run(headlessSave(), saveScript);
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    auto alert = alertIn(outcome.standardOutput);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Saved") << alert->message;
}

TEST_F(TwoWritersTest, ALockHeldPastTheWaitIsNamedByItsProcessUntilThatProcessIsKilled)
{
    // Lies outside the device root, so it plays no part in the snapshots of `root`.
    auto sharedTheme = folder / "shared" / "Info.plist";
    testsupport::writeBytes(sharedTheme, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                         "<key>tint</key><string>#00FF00FF</string></dict></plist>\n");
    // This save leaves the theme and the lock file in place, so holdLock() adds no file to what is
    // compared later.
    ASSERT_EQ(Program::run(headlessSave(), saveScript).status, 0);
    // A timestamp too pale to read, which `fix` would fix and save.
    testsupport::writeBytes(savedCopyFolder / "Info.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
        "version=\"1.0\"><dict><key>timestamp-text-color</key><string>#DDDDDDFF</string></dict></plist>\n");
    const auto before = folderContents(root);

    // Far longer than the test takes: the lock is freed by the kill below and not by running out.
    auto holder = holdLock(600);
    const std::string named = "process " + std::to_string(holder->pid()) + " is using it";
    auto started = std::chrono::steady_clock::now();
    auto saved = Program::run(headlessSave(), saveScript);
    // The lower limit tells a save that waited and gave up from one that gave up at once.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "the save waited for it";
    EXPECT_EQ(saved.status, 1) << saved.standardError;
    auto alert = alertIn(saved.standardOutput);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Not Saved");
    EXPECT_THAT(alert->message, HasSubstr(named));
    // Imports, exports, pushes and the commands that save take the same lock.
    const std::vector<std::vector<std::string>> others {
        command({ "fix" }),
        command({ "import", "--replace", "Tintwright", sharedTheme.string() }),
        command({ "export", "--zip", "-o", (folder / "theme.zip").string() }),
        command({ "push", "--port", "1", "nobody@127.0.0.1" }),
    };
    for (const auto& other : others) {
        // Index 3 is the command's name, after the program, --device-root and the root.
        SCOPED_TRACE(other[3]);
        auto outcome = Program::run(other);
        EXPECT_EQ(outcome.status, 1);
        // For `push` this also shows that the lock is asked for first: the message names the
        // holder instead of a failed connection.
        EXPECT_THAT(outcome.standardError, HasSubstr(named));
    }
    EXPECT_EQ(folderContents(root), before) << "nothing changed while it was held";
    // The archive would lie outside `root`, so the snapshot does not cover it.
    EXPECT_FALSE(fs::exists(folder / "theme.zip"));

    holder->killGroup();
    // The holder must have ended before the next save starts, so that this save meets a free lock.
    holder->wait();
    auto again = Program::run(headlessSave(), saveScript);
    EXPECT_EQ(again.status, 0) << again.standardError;
    ASSERT_TRUE(alertIn(again.standardOutput));
    EXPECT_EQ(alertIn(again.standardOutput)->title, "Saved");
    // The same import that was refused above now goes through, so the lock was its only obstacle.
    EXPECT_EQ(Program::run(command({ "import", "--replace", "Tintwright", sharedTheme.string() })).status, 0);
}

TEST_F(TwoWritersTest, AHeadlessRunExitsOneWhenASaveFailedWithTheAlertAndFilesAsTheyAre)
{
    // The third case has the folder blocked as well, yet exits with 0: only a save that was tried
    // and failed changes the status.
    struct Case {
        const char* name;
        const char* script;
        bool blocked; // a file stands where the themes folder goes
        int status;
        const char* alert;
    };
    const Case cases[] = {
        { "saved", saveScript, false, 0, "Saved" },
        { "not saved", saveScript, true, 1, "Not Saved" },
        { "no save", "wait 1\n", true, 0, nullptr },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Every case starts without a device root, so neither an earlier theme nor the blocking
        // file carries over.
        fs::remove_all(root);
        if (testCase.blocked)
            testsupport::writeBytes(themesFolder, "in the way");
        const auto before = folderContents(root / "var/mobile/Library");
        auto outcome = Program::run(headlessSave(), testCase.script);
        EXPECT_EQ(outcome.status, testCase.status) << outcome.standardError;
        auto alert = alertIn(outcome.standardOutput);
        // No alert and a null expectation both become an empty string. "wait 1" dumps nothing, so
        // alertIn() finds none there.
        EXPECT_EQ(alert ? alert->title : "", testCase.alert ? testCase.alert : "");
        if (testCase.blocked) {
            // Compared only where the folder is blocked, as the successful save is meant to change
            // it.
            EXPECT_EQ(folderContents(root / "var/mobile/Library"), before);
        }
    }
}

TEST_F(TwoWritersTest, AnExportIntoTheLiveThemeIsRefusedWithNothingWritten)
{
    ASSERT_EQ(Program::run(headlessSave(), saveScript).status, 0);
    // A full copy outside the device root, for checking that with --theme the protected folder is
    // the one being exported.
    auto other = folder / "other" / "Tintwright";
    fs::create_directories(other);
    fs::copy(themeFolder, other, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The two links reach the live theme under other names, one through its folder and one through
    // a file.
    fs::create_directory_symlink(themeFolder, folder / "alias");
    fs::create_symlink(themeFolder / "Info.plist", folder / "link.zip");

    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    // The refused paths lie in the exported theme or in the saved copy, also when written with
    // "..", or reached through a link. The last two lie beside a theme folder instead of in it,
    // and are allowed.
    const Case cases[] = {
        { { "--zip", "-o", (themeFolder / "Info.plist").string() }, 2 },
        { { "--zip", "-o", (themeFolder / "theme.zip").string() }, 2 },
        { { "--deb", "-o", (themeFolder / "UIKit" / "theme.deb").string() }, 2 },
        { { "--zip", "-o", themeFolder.string() }, 2 },
        { { "--zip", "-o", (savedCopyFolder / "Info.plist").string() }, 2 },
        { { "--zip", "-o", (folder / "alias" / "theme.zip").string() }, 2 },
        { { "--zip", "-o", (folder / "link.zip").string() }, 2 },
        { { "--zip", "-o", (themeFolder / ".." / "Tintwright" / "theme.zip").string() }, 2 },
        { { "--theme", other.string(), "--zip", "-o", (other / "Info.plist").string() }, 2 },
        { { "--zip", "-o", (themesFolder / "theme.zip").string() }, 0 },
        { { "--theme", other.string(), "--zip", "-o", (folder / "other" / "theme.zip").string() }, 0 },
    };
    for (const auto& testCase : cases) {
        // The output path is the last argument of each case, so it names the case in a failure.
        SCOPED_TRACE(testCase.arguments[testCase.arguments.size() - 1]);
        // Taken anew for each case, because the allowed export to the themes folder adds an
        // archive below var/mobile.
        const auto live = folderContents(root / "var/mobile");
        const auto copied = folderContents(other);
        auto arguments = testCase.arguments;
        arguments.insert(arguments.begin(), "export");
        auto outcome = Program::run(command(arguments));
        EXPECT_EQ(outcome.status, testCase.status) << outcome.standardError;
        if (testCase.status == 2) {
            EXPECT_THAT(outcome.standardError, HasSubstr("Not exported"));
            EXPECT_EQ(folderContents(root / "var/mobile"), live);
            EXPECT_EQ(folderContents(other), copied);
        }
    }
    // The link must still be a link: an export that put a finished file in its place would leave
    // the theme intact but lose the link.
    EXPECT_TRUE(fs::is_symlink(folder / "link.zip"));
}

}
