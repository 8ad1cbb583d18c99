// Pushes to a real sshd started by the test, into a folder of the test's own.

#include "deliver/ThemePush.h"
#include "tests/deliver/SampleTheme.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FolderContents.h"
#include "tests/support/SshServer.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <functional>

namespace {

namespace fs = std::filesystem;
using testsupport::folderContents;
using testsupport::writeFolder;
using tintwright::PushTarget;
using tintwright::ThemePush;

using Contents = std::map<std::string, std::string>;

// Fixture for pushes. `save` fills the local theme folder, `target` describes the test's server,
// and `ThemePush::push` joins the two. The remote folder lies on the same machine, so
// `remoteTheme` and `besideTheme` read the outcome straight from disk instead of over the
// connection.
class ThemePushTest : public testing::Test {
protected:
    // Built anew from the current `remote` on each call, so a test that reassigns `remote` must do
    // so before calling this. The caller gets its own copy and may alter it.
    PushTarget target() const
    {
        PushTarget target;
        target.user = testsupport::SshServer::user();
        target.host = "127.0.0.1";
        target.port = server.port();
        target.identity = server.userKey();
        target.sshOptions = server.clientOptions();
        target.remoteFolder = remote.string();
        return target;
    }

    // Makes the local theme folder hold exactly `theme`.
    void save(const Contents& theme)
    {
        // Without this, files that only the previous theme had would stay in the folder and be
        // pushed along with the new one.
        fs::remove_all(themeFolder);
        writeFolder(themeFolder, theme);
    }

    // The remote folder as biteSMS sees it: the theme and, beside it, nothing.
    Contents remoteTheme() const { return folderContents(remote / "Tintwright"); }
    // Lists one level, including names that begin with a dot, so a leftover such as
    // `.Tintwright.replaced` is seen. The iterator throws if `remote` does not exist.
    std::vector<std::string> besideTheme() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(remote))
            names.push_back(entry.path().filename());
        return names;
    }

    testsupport::SshServer server;
    testsupport::TemporaryFolder folder;
    fs::path themeFolder = folder / "device" / "Tintwright";
    // The fixture only names this folder and doesn't create it. Tests also point it elsewhere,
    // which is why it isn't const.
    fs::path remote = folder / "remote";
};

TEST_F(ThemePushTest, APushLandsTheWholeThemeAndASecondReplacesIt)
{
    auto first = deliver_test::sampleTheme("first");
    save(first);
    auto result = ThemePush::push(themeFolder, target());
    ASSERT_TRUE(result.ok()) << result.message();
    // Compares the complete map of paths and contents, so a missing, extra or altered file fails.
    EXPECT_EQ(remoteTheme(), first);
    EXPECT_EQ(besideTheme(), std::vector<std::string> { "Tintwright" });

    // The second theme lacks the first's own image: a whole replacement, not a merge.
    auto second = deliver_test::sampleTheme("second");
    save(second);
    result = ThemePush::push(themeFolder, target());
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(remoteTheme(), second);
    // The replaced theme must not stay beside the new one under another name.
    EXPECT_EQ(besideTheme(), std::vector<std::string> { "Tintwright" });
}

TEST_F(ThemePushTest, TheNextPushCleansUpWhatACutPushLeft)
{
    // The two places an interrupted push can leave the old theme in: still under its own name, or
    // already moved to `.Tintwright.replaced` with no `Tintwright` there at all.
    struct Case {
        const char* label;
        bool themeInPlace; // false: cut between the two renames, the old theme set aside
    };
    for (Case testCase : { Case { "cut while unpacking", true }, Case { "cut between the renames", false } }) {
        SCOPED_TRACE(testCase.label);
        // Clears the theme pushed in the round before, so that each case starts from just the
        // leftovers it plants.
        fs::remove_all(remote);
        auto old = deliver_test::sampleTheme("old");
        writeFolder(remote / (testCase.themeInPlace ? "Tintwright" : ".Tintwright.replaced"), old);
        // Planted in both cases: a staging folder under another push's number, whose theme is only
        // half written. The fresh theme must come from the local folder, and this one must be gone
        // afterwards.
        writeFolder(remote / ".Tintwright.pushing-4242", { { "complete", "" }, { "Tintwright/Info.plist", "half" } });

        auto fresh = deliver_test::sampleTheme("fresh");
        save(fresh);
        auto result = ThemePush::push(themeFolder, target());
        ASSERT_TRUE(result.ok()) << result.message();
        EXPECT_EQ(remoteTheme(), fresh);
        EXPECT_EQ(besideTheme(), std::vector<std::string> { "Tintwright" });
    }
}

TEST_F(ThemePushTest, TheRemoteFolderReachesTheScriptAsOnePathWhateverItHolds)
{
    // The name holds spaces, both kinds of quote, a variable, a semicolon and backticks, each of
    // which a shell would act on if the path were not quoted.
    remote = folder / "it's $HOME; touch pwned `touch pwned2` \"x\"";
    auto theme = deliver_test::sampleTheme("quoted");
    save(theme);
    auto result = ThemePush::push(themeFolder, target());
    ASSERT_TRUE(result.ok()) << result.message();
    // Looks under the literal name. Had `$HOME` been expanded or the path split, the theme would
    // lie somewhere else and this would fail.
    EXPECT_EQ(remoteTheme(), theme);
    // Run as commands, the pieces would have made files here or in the remote user's home folder.
    std::vector<fs::path> places { folder.path(), ::getpwuid(::getuid())->pw_dir };
    for (const auto& place : places) {
        for (const char* name : { "pwned", "pwned2" })
            EXPECT_FALSE(fs::exists(place / name)) << place / name;
    }
}

TEST_F(ThemePushTest, FailuresSayWhyAndLeaveThePhonesThemeAsItWas)
{
    auto onPhone = deliver_test::sampleTheme("on the phone");
    save(onPhone);
    // A first push that succeeds sets the state that all the failing ones below must leave alone.
    ASSERT_TRUE(ThemePush::push(themeFolder, target()).ok());
    testsupport::writeBytes(folder / "empty_known_hosts", "");
    testsupport::writeBytes(folder / "a file", "not a folder");

    // `change` spoils one thing, in the target or in the local folder. For the host key it inserts
    // its option at the front, because ssh keeps the first value it gets for an option.
    struct Case {
        const char* label;
        std::function<void(PushTarget&)> change;
        const char* message;
    } cases[] = {
        { "no saved theme", [&](PushTarget&) { fs::remove_all(themeFolder); }, "No saved theme" },
        { "wrong key", [&](PushTarget& t) { t.identity = server.otherKey(); }, "refused the authentication" },
        { "nothing listening", [&](PushTarget& t) { t.port = 1; }, "is unreachable" },
        { "unknown host key",
            [&](PushTarget& t) { t.sshOptions.insert(t.sshOptions.begin(), "UserKnownHostsFile=" + (folder / "empty_known_hosts").string()); },
            "host key of 127.0.0.1 could not be verified" },
        { "remote folder under a file", [&](PushTarget& t) { t.remoteFolder = (folder / "a file" / "themes").string(); }, "is not writable" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Saved again in each round and before `change` runs, since the first case deletes the
        // local theme folder.
        save(deliver_test::sampleTheme("new"));
        // A fresh target each time, so one case's wrong key or port doesn't reach the next.
        auto changed = target();
        testCase.change(changed);
        auto result = ThemePush::push(themeFolder, changed);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.message().find(testCase.message), std::string::npos) << result.message();
        // Reads the fixture's `remote`, even in the case that sends the push to a different
        // folder.
        EXPECT_EQ(remoteTheme(), onPhone);
        EXPECT_EQ(besideTheme(), std::vector<std::string> { "Tintwright" });
    }
}

// A phone whose storage is full or read-only: a small or read-only file system mounted for the test.
TEST_F(ThemePushTest, AFullOrReadOnlyPhoneSaysSo)
{
    // `options` goes to the mount call as tmpfs settings: a size limit in one case, read-only in
    // the other.
    struct Case {
        const char* label;
        const char* options;
        const char* message;
    } cases[] = {
        { "full", "size=64k", "No space left on 127.0.0.1" },
        { "read-only", "ro", "is not writable" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        remote = folder / testCase.label;
        fs::create_directories(remote);
        // Mounting usually needs root rights. Without them the skip ends the whole test, not just
        // this case.
        if (::mount("tmpfs", remote.c_str(), "tmpfs", 0, testCase.options) != 0)
            GTEST_SKIP() << "cannot mount a file system here (" << std::strerror(errno) << "), which this test needs";
        // The size passed here, 256 * 1024, is four times the 64 KiB of the small file system.
        save(deliver_test::sampleTheme("too big", 256 * 1024));
        auto result = ThemePush::push(themeFolder, target());
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.message().find(testCase.message), std::string::npos) << result.message();
        // Must run before the unmount: afterwards the empty folder under the mount point would
        // show, and the check would pass whatever the push had left.
        EXPECT_TRUE(besideTheme().empty());
        ::umount(remote.c_str());
    }
}

}
