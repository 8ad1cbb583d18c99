// The program loads SDL only to show a window: its runs without one never map it, a window run does, and
// with no display to show one on it says so and ends instead of running without a window.

#include "tests/support/FileBytes.h"
#include "tests/support/LoaderReport.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/XvfbServer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A run hung for this long has failed: the program never ends without a window.
constexpr int hangSeconds = 20;

using Outcome = testsupport::Program::Outcome;

class WindowModule : public ::testing::Test {
protected:
    // Runs the program with the arguments (shell words) and the text as its standard input, under env with
    // the environment's options and settings, through the wrapper command if any; the dynamic loader
    // reports on standard error every object it loads.
    Outcome run(const std::string& environment, const std::string& arguments, const std::string& input = "",
        const std::string& wrapper = "")
    {
        return testsupport::runShellCommand(fmt::format("timeout {} env {} LD_DEBUG=files {} '{}' --device-root '{}' {}",
                                                hangSeconds, environment, wrapper, TW_PROGRAM,
                                                (folder.path() / "device").string(), arguments),
            folder.path(), input);
    }

    static bool loaded(const Outcome& outcome, const std::string& library)
    {
        return testsupport::loaderReportNames(outcome.standardError, library);
    }

    testsupport::TemporaryFolder folder;
};

// A display number no X server listens on: neither its socket file nor anything else answers there.
std::string silentDisplay()
{
    for (int number = 250;; ++number) {
        if (!fs::exists(fmt::format("/tmp/.X11-unix/X{}", number)) && !fs::exists(fmt::format("/tmp/.X{}-lock", number)))
            return fmt::format(":{}", number);
    }
}

TEST_F(WindowModule, RunsWithoutAWindowNeverLoadSdl)
{
    struct Case {
        const char* arguments;
        const char* input;
    } cases[] = {
        { "--headless", "" },
        { "--headless --script -", "wait 0.5\nscreenshot {}/screen.png\n" },
        { "plist", "" },
    };
    for (const auto& testCase : cases) {
        auto outcome = run("", testCase.arguments, fmt::format(fmt::runtime(testCase.input), folder.path().string()));
        EXPECT_EQ(outcome.status, 0) << testCase.arguments << ": " << outcome.standardError.substr(0, 2000);
        // The loader's report is there (Cairo is always loaded), and names no SDL and no window module.
        EXPECT_TRUE(loaded(outcome, "libcairo")) << testCase.arguments;
        EXPECT_FALSE(loaded(outcome, "libSDL2")) << testCase.arguments;
        EXPECT_FALSE(loaded(outcome, "libtintwright-window")) << testCase.arguments;
    }
    EXPECT_TRUE(fs::exists(folder.path() / "screen.png"));
}

TEST_F(WindowModule, WithoutAUsableDisplaySaysSoAndEnds)
{
    std::string silent = silentDisplay();
    struct Case {
        std::string environment;
        bool loadsSdl;
    } cases[] = {
        // Nothing names a display: nothing is loaded to find that out.
        { "-u DISPLAY -u WAYLAND_DISPLAY", false },
        { "-u WAYLAND_DISPLAY DISPLAY=" + silent, true },
        { "DISPLAY=" + silent + " WAYLAND_DISPLAY=tintwright-test-no-such-display", true },
    };
    for (const auto& testCase : cases) {
        auto outcome = run(testCase.environment, "");
        EXPECT_EQ(outcome.status, 1) << testCase.environment << ": " << outcome.standardError.substr(0, 2000);
        EXPECT_NE(outcome.standardError.find("DISPLAY"), std::string::npos) << testCase.environment;
        EXPECT_NE(outcome.standardError.find("--headless"), std::string::npos) << testCase.environment;
        EXPECT_EQ(loaded(outcome, "libSDL2"), testCase.loadsSdl) << testCase.environment;
        EXPECT_FALSE(fs::exists(folder.path() / "device/var/mobile/Library/biteThemes/Tintwright"));
    }
}

// A listening socket that takes connections and never answers, as a stale forwarded display does: the
// socket file of a local display, or a display's TCP port.
class SilentDisplay {
public:
    // A local display: a socket in the X servers' folder, under a number nothing else uses. `full`: its
    // queue of connections waiting to be taken is full already, so a new one is not even taken.
    static std::unique_ptr<SilentDisplay> local(bool full)
    {
        fs::create_directories("/tmp/.X11-unix");
        fs::path path = fmt::format("/tmp/.X11-unix/X{}", silentDisplay().substr(1));
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, full ? 0 : 8) != 0) {
            ::close(fd);
            return nullptr;
        }
        std::unique_ptr<SilentDisplay> display(new SilentDisplay(fd, ":" + path.filename().string().substr(1), path));
        if (full) {
            display->m_waiting = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (::connect(display->m_waiting, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                return nullptr;
        }
        return display;
    }

    // A display on this host over TCP, on the first display number whose port is free.
    static std::unique_ptr<SilentDisplay> tcp()
    {
        for (int number = 250; number < 300; ++number) {
            int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(6000 + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 8) == 0)
                return std::unique_ptr<SilentDisplay>(new SilentDisplay(fd, fmt::format("127.0.0.1:{}", number), {}));
            ::close(fd);
        }
        return nullptr;
    }

    ~SilentDisplay()
    {
        if (m_waiting >= 0)
            ::close(m_waiting);
        ::close(m_fd);
        if (!m_path.empty())
            fs::remove(m_path);
    }

    const std::string& display() const { return m_display; }

private:
    SilentDisplay(int fd, std::string display, fs::path path)
        : m_fd(fd)
        , m_display(std::move(display))
        , m_path(std::move(path))
    {
    }

    int m_fd;
    int m_waiting { -1 };
    std::string m_display;
    fs::path m_path;
};

TEST_F(WindowModule, ADisplayThatNeverAnswersIsGivenUpWithinFiveSeconds)
{
    std::unique_ptr<SilentDisplay> displays[] = { SilentDisplay::local(false), SilentDisplay::local(true), SilentDisplay::tcp() };
    for (const auto& display : displays) {
        ASSERT_TRUE(display);
        SCOPED_TRACE(display->display());
        auto started = std::chrono::steady_clock::now();
        auto outcome = run("-u WAYLAND_DISPLAY DISPLAY=" + display->display(), "");
        auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(outcome.status, 1) << outcome.standardError.substr(0, 2000);
        EXPECT_LT(took, 5);
        EXPECT_NE(outcome.standardError.find("Cannot open a window: the display " + display->display()
                      + " takes the connection but does not answer"),
            std::string::npos)
            << outcome.standardError.substr(0, 2000);
        EXPECT_NE(outcome.standardError.find("--headless"), std::string::npos);
        EXPECT_FALSE(fs::exists(folder.path() / "device/var/mobile/Library/biteThemes/Tintwright"));
    }
}

TEST_F(WindowModule, AWindowRunLoadsTheModuleAndShowsTheEditor)
{
    testsupport::XvfbServer server(800, 1200);
    if (!server.display())
        GTEST_SKIP() << "Xvfb could not be started, so no window is opened here";
    if (std::system("command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "xdotool is needed to see the window";
    // The window closes as soon as it has been seen: xdotool waits for it, then the program gets SIGTERM,
    // which it takes as the window being closed.
    // SDL unloads the GL driver it opened when the window closes; LeakSanitizer would then take what that
    // driver still held for leaks of an unknown module.
    // The window's placement goes to the test's own settings folder.
    auto outcome = run("-u WAYLAND_DISPLAY DISPLAY=" + *server.display() + " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0"
            + " XDG_CONFIG_HOME=" + (folder.path() / "config").string(),
        "", "",
        fmt::format("sh -c '\"$0\" \"$@\" & timeout {} xdotool search --sync --onlyvisible --name ^Tintwright$ "
                    ">/dev/null; seen=$?; kill -TERM $!; wait $! && exit $seen'",
            hangSeconds / 2));
    EXPECT_EQ(outcome.status, 0) << outcome.standardError.substr(0, 4000);
    EXPECT_TRUE(loaded(outcome, "libtintwright-window"));
    EXPECT_TRUE(loaded(outcome, "libSDL2"));
    EXPECT_NE(outcome.standardError.find("-[CustomViewController dealloc]"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder.path() / "config/tintwright/window.json"));
}

}
