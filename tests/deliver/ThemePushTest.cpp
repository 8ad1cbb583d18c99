// Pushes to a real sshd started by the test, into a folder of the test's own.

#include "deliver/ThemePush.h"
#include "tests/deliver/SampleTheme.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FolderContents.h"
#include "tests/support/SshServer.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>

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

// `brought` over `onPhone`: what a push leaves on the phone, the entries it brings replacing theirs.
Contents pushedOver(const Contents& onPhone, const Contents& brought)
{
    auto result = brought;
    result.insert(onPhone.begin(), onPhone.end());
    return result;
}

TEST_F(ThemePushTest, APushLandsTheWholeThemeAndASecondReplacesWhatItBrings)
{
    auto first = deliver_test::sampleTheme("first");
    save(first);
    auto result = ThemePush::push(themeFolder, target());
    ASSERT_TRUE(testsupport::succeeded(result));
    EXPECT_EQ(remoteTheme(), first);
    EXPECT_EQ(besideTheme(), std::vector<std::string> { "Tintwright" });

    // The second theme lacks the first's own image, which stays; every file it has replaces the first's.
    auto second = deliver_test::sampleTheme("second");
    save(second);
    result = ThemePush::push(themeFolder, target());
    ASSERT_TRUE(testsupport::succeeded(result));
    EXPECT_EQ(remoteTheme(), pushedOver(first, second));
    EXPECT_TRUE(remoteTheme().contains("Balloon-first@2x.png"));
    EXPECT_EQ(besideTheme(), std::vector<std::string> { "Tintwright" });
}

// What the user put into the theme folder on the phone survives a push; what the push brings replaces its
// old version, whatever stood there under that name.
TEST_F(ThemePushTest, EntriesOnThePhoneThatThePushDoesNotBringAreKept)
{
    auto old = deliver_test::sampleTheme("old");
    Contents extras {
        { "sounds", "<folder>" }, { "sounds/ding.caf", "ding" }, { "sounds/again.caf", "<link> ding.caf" },
        { "sounds/chimes", "<folder>" }, { "sounds/chimes/one.caf", "one" },
        { "UIKit/MyBalloon@2x.png", "the user's own balloon" }, // beside a file the push brings
        { ".hidden", "a dot file" }, { "..dots", "two dots" },
    };
    auto onPhone = pushedOver(old, extras);
    // A folder on the phone where the push brings a file: the push's file replaces it whole.
    onPhone.insert({ { "Balloon-new@2x.png", "<folder>" }, { "Balloon-new@2x.png/inside", "gone" } });
    writeFolder(remote / "Tintwright", onPhone);
    fs::permissions(remote / "Tintwright/sounds/ding.caf", fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(remote / "Tintwright/sounds/chimes", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

    auto brought = deliver_test::sampleTheme("new");
    save(brought);
    auto result = ThemePush::push(themeFolder, target());
    ASSERT_TRUE(testsupport::succeeded(result));

    auto expected = pushedOver(pushedOver(old, extras), brought);
    EXPECT_EQ(remoteTheme(), expected);
    EXPECT_EQ(remoteTheme()["Info.plist"], brought.at("Info.plist"));
    EXPECT_EQ(fs::status(remote / "Tintwright/sounds/ding.caf").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(remote / "Tintwright/sounds/chimes").permissions(),
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(besideTheme(), std::vector<std::string> { "Tintwright" });
}

TEST_F(ThemePushTest, TheNextPushCleansUpWhatACutPushLeft)
{
    struct Case {
        const char* label;
        bool themeInPlace; // false: cut between the two renames, the old theme set aside
    };
    for (Case testCase : { Case { "cut while unpacking", true }, Case { "cut between the renames", false } }) {
        SCOPED_TRACE(testCase.label);
        fs::remove_all(remote);
        auto old = deliver_test::sampleTheme("old");
        writeFolder(remote / (testCase.themeInPlace ? "Tintwright" : ".Tintwright.replaced"), old);
        writeFolder(remote / ".Tintwright.pushing-4242", { { "complete", "" }, { "Tintwright/Info.plist", "half" } });

        auto fresh = deliver_test::sampleTheme("fresh");
        save(fresh);
        auto result = ThemePush::push(themeFolder, target());
        ASSERT_TRUE(testsupport::succeeded(result));
        // The theme set aside is the phone's theme: its extras are kept as a whole theme's are.
        EXPECT_EQ(remoteTheme(), pushedOver(old, fresh));
        EXPECT_EQ(besideTheme(), std::vector<std::string> { "Tintwright" });
    }
}

TEST_F(ThemePushTest, TheRemoteFolderReachesTheScriptAsOnePathWhateverItHolds)
{
    remote = folder / "it's $HOME; touch pwned `touch pwned2` \"x\"";
    auto theme = deliver_test::sampleTheme("quoted");
    save(theme);
    auto result = ThemePush::push(themeFolder, target());
    ASSERT_TRUE(testsupport::succeeded(result));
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
    ASSERT_TRUE(ThemePush::push(themeFolder, target()).ok());
    testsupport::writeBytes(folder / "empty_known_hosts", "");
    testsupport::writeBytes(folder / "a file", "not a folder");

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
            "host key of 127.0.0.1 could not be verified: Host key verification failed. (for a phone not met before, "
            "--ssh-option StrictHostKeyChecking=accept-new takes its key)" },
        { "remote folder under a file", [&](PushTarget& t) { t.remoteFolder = (folder / "a file" / "themes").string(); }, "is not writable" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        save(deliver_test::sampleTheme("new"));
        auto changed = target();
        testCase.change(changed);
        auto result = ThemePush::push(themeFolder, changed);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.failure().message().find(testCase.message), std::string::npos) << result.failure().message();
        EXPECT_EQ(remoteTheme(), onPhone);
        EXPECT_EQ(besideTheme(), std::vector<std::string> { "Tintwright" });
    }
}

// The hint an unknown host key gives works: a phone not met before takes its key and the push lands.
TEST_F(ThemePushTest, APhoneNotMetBeforeTakesItsKeyWithAcceptNew)
{
    testsupport::writeBytes(folder / "new_known_hosts", "");
    auto theme = deliver_test::sampleTheme("first meeting");
    save(theme);
    auto changed = target();
    changed.sshOptions.insert(changed.sshOptions.begin(),
        { "UserKnownHostsFile=" + (folder / "new_known_hosts").string(), "StrictHostKeyChecking=accept-new" });
    auto result = ThemePush::push(themeFolder, changed);
    ASSERT_TRUE(testsupport::succeeded(result));
    EXPECT_EQ(remoteTheme(), theme);
    EXPECT_NE(testsupport::readBytes(folder / "new_known_hosts"), "");
}

// A folder this process cannot change, whoever it runs as: for root (who may write anywhere) one the
// file system marks immutable, for anyone else one without write permission.
void makeReadOnly(const fs::path& path, bool readOnly)
{
    if (::geteuid() != 0) {
        fs::permissions(path, fs::perms::owner_write, readOnly ? fs::perm_options::remove : fs::perm_options::add);
        return;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0) << path;
    int flags = 0;
    ASSERT_EQ(::ioctl(fd, FS_IOC_GETFLAGS, &flags), 0) << std::strerror(errno);
    flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ASSERT_EQ(::ioctl(fd, FS_IOC_SETFLAGS, &flags), 0) << std::strerror(errno);
    ::close(fd);
}

// A theme on the phone that cannot be removed is left whole in its place, nothing beside it, and the
// message names what is read-only; once it can be changed, the next push replaces it. What an earlier
// push left and cannot be removed is named as such, not taken for the remote folder.
TEST_F(ThemePushTest, AThemeThatCannotBeReplacedStaysWholeAndTheMessageNamesWhy)
{
    struct Case {
        const char* label;
        const char* readOnly; // under the remote folder
        const char* message;
        std::vector<std::string> beside;
    } cases[] = {
        { "the theme folder", "Tintwright", "cannot be replaced: its folder {}/Tintwright is read-only; the theme there is as it was",
            { "Tintwright" } },
        { "a folder in the theme", "Tintwright/UIKit", "cannot be replaced: its folder {}/Tintwright/UIKit is read-only",
            { "Tintwright" } },
        { "a folder an earlier push left", ".Tintwright.replaced/UIKit", "What an earlier push left on 127.0.0.1 cannot be removed",
            { ".Tintwright.replaced", "Tintwright" } },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        fs::remove_all(remote);
        auto old = deliver_test::sampleTheme("old");
        writeFolder(remote / "Tintwright", old);
        writeFolder(remote / ".Tintwright.replaced", old);
        if (std::string_view(testCase.readOnly).starts_with("Tintwright"))
            fs::remove_all(remote / ".Tintwright.replaced");
        makeReadOnly(remote / testCase.readOnly, true);

        save(deliver_test::sampleTheme("new"));
        auto result = ThemePush::push(themeFolder, target());
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.failure().message().find(fmt::format(fmt::runtime(testCase.message), remote.string())), std::string::npos)
            << result.failure().message();
        EXPECT_EQ(remoteTheme(), old);
        auto beside = besideTheme();
        std::sort(beside.begin(), beside.end());
        EXPECT_EQ(beside, testCase.beside);

        makeReadOnly(remote / testCase.readOnly, false);
        result = ThemePush::push(themeFolder, target());
        ASSERT_TRUE(testsupport::succeeded(result));
        EXPECT_EQ(remoteTheme(), pushedOver(old, deliver_test::sampleTheme("new")));
        EXPECT_EQ(besideTheme(), std::vector<std::string> { "Tintwright" });
    }
}

// A listening socket that takes connections and never says a word, as an address does whose machine
// has gone (a stale forward, a phone asleep behind a relay).
class SilentServer {
public:
    SilentServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_socket, 8) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error(std::string("cannot listen: ") + std::strerror(errno));
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(); }
    int port() const { return m_port; }
    // Closing resets what waits to be accepted: a push still waiting then ends.
    void close()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

private:
    int m_socket { -1 };
    int m_port { 0 };
};

TEST_F(ThemePushTest, APhoneThatNeverAnswersEndsThePushAfterTheConnectTimeout)
{
    save(deliver_test::sampleTheme("new"));
    struct Case {
        const char* label;
        std::vector<std::string> options;
        std::chrono::seconds atMost;
    } cases[] = {
        { "the default", {}, std::chrono::seconds(PushTarget::defaultConnectTimeout + 10) },
        { "the user's own", { "ConnectTimeout=1" }, std::chrono::seconds(PushTarget::defaultConnectTimeout - 2) },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        SilentServer silent;
        auto silentTarget = target();
        silentTarget.port = silent.port();
        silentTarget.sshOptions.insert(silentTarget.sshOptions.begin(), testCase.options.begin(), testCase.options.end());
        auto pushing = std::async(std::launch::async, [&] { return ThemePush::push(themeFolder, silentTarget); });
        bool ended = pushing.wait_for(testCase.atMost) == std::future_status::ready;
        EXPECT_TRUE(ended) << "still waiting after " << testCase.atMost.count() << " s";
        silent.close();
        auto result = pushing.get();
        EXPECT_FALSE(result.ok());
        if (ended) {
            EXPECT_NE(result.failure().message().find("127.0.0.1 is unreachable"), std::string::npos) << result.failure().message();
        }
    }
}

// A phone whose storage is full or read-only: a small or read-only file system mounted for the test.
TEST_F(ThemePushTest, AFullOrReadOnlyPhoneSaysSo)
{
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
        if (::mount("tmpfs", remote.c_str(), "tmpfs", 0, testCase.options) != 0)
            GTEST_SKIP() << "cannot mount a file system here (" << std::strerror(errno) << "), which this test needs";
        save(deliver_test::sampleTheme("too big", 256 * 1024));
        auto result = ThemePush::push(themeFolder, target());
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.failure().message().find(testCase.message), std::string::npos) << result.failure().message();
        EXPECT_TRUE(besideTheme().empty());
        ::umount(remote.c_str());
    }
}

TEST_F(ThemePushTest, LinksInsideTheThemeLandAsLinksAndOnesPointingOutsideAreLeftOut)
{
    auto theme = deliver_test::sampleTheme("linked");
    theme.insert({ { "sounds", "<folder>" }, { "sounds/ding.caf", "ding" }, { "sounds/again.caf", "<link> ding.caf" },
        { "UIKit/balloon.png", "<link> ../Balloon-linked@2x.png" } });
    save(theme);
    fs::create_symlink("/etc/passwd", themeFolder / "escape");
    auto result = ThemePush::push(themeFolder, target());
    ASSERT_TRUE(testsupport::succeeded(result));
    EXPECT_EQ(remoteTheme(), theme);
}

}
