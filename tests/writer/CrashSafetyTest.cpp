#include "tests/writer/WriterTestSupport.h"

#include "tests/support/Succeeded.h"

#include "model/HexColor.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#ifndef TW_SAVE_LOOP
#error "TW_SAVE_LOOP names the save-loop tool (tests/writer/CMakeLists.txt)"
#endif

namespace {

using namespace writer_test;
using tintwright::ThemePropertyList;

// The save-loop tool, started with its output on a pipe so that the test knows when it begins saving.
class SaveLoop {
public:
    SaveLoop(const fs::path& deviceRoot, const fs::path& errorLog)
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        m_pid = ::fork();
        if (m_pid == 0) {
            // Never outlive the test, even if it dies.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(ends[1], STDOUT_FILENO);
            int log = ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(log, STDERR_FILENO);
            ::execl(TW_SAVE_LOOP, TW_SAVE_LOOP, deviceRoot.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ends[1]);
        m_output = ends[0];
    }
    ~SaveLoop()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_output);
    }

    // Waits for the next line of the tool ("ready", then "saved" after each save); false when none came
    // within the time.
    bool waitForLine(std::chrono::milliseconds timeout) const
    {
        for (;;) {
            pollfd output { m_output, POLLIN, 0 };
            char byte;
            if (::poll(&output, 1, static_cast<int>(timeout.count())) != 1 || ::read(m_output, &byte, 1) != 1)
                return false;
            if (byte == '\n')
                return true;
        }
    }

    // Kills the tool; true when it was still running, as a saving loop must be.
    bool kill()
    {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t m_pid { -1 };
    int m_output { -1 };
};

// Which of the two themes a property list is, or -1.
int whichTheme(const core::Value& propertyList)
{
    for (int which : { 0, 1 }) {
        if (propertyList == ThemePropertyList::build(ThemePropertyList::fixedEntries(), loopTheme(which)))
            return which;
    }
    return -1;
}

// The JPEG at the path is a whole image of the colour that the property list gives under the key.
void expectImage(const fs::path& path, const core::Value& propertyList, const char* key, int width, int height)
{
    auto image = decodeJpeg(contents(path));
    ASSERT_TRUE(image) << path << " does not decode";
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    ui::Color color = tintwright::HexColor::colorFromHexString(propertyList[key].get<std::string>());
    EXPECT_LE(image->largestDifference(static_cast<int>(color.red() * 255), static_cast<int>(color.green() * 255),
                  static_cast<int>(color.blue() * 255)), 4)
        << path << " belongs to another theme than Info.plist";
}

TEST(CrashSafety, KilledAtRandomMomentsTheThemeFolderIsAlwaysOneWholeTheme)
{
    using Clock = std::chrono::steady_clock;
    TemporaryDeviceRoot root;
    fs::path errorLog = root.path() / "save-loop.log";
    // A previous theme to start from: the folder must never be missing. Its time is the first guess at
    // how long one save takes, so that the kills can aim inside saves.
    auto theme = tintwright::PreparedTheme::prepare(
        ThemePropertyList::fixedEntries(), loopTheme(0), tintwright::ThemeLocations::current());
    auto started = Clock::now();
    ASSERT_TRUE(tintwright::ThemeFolderWriter::write(theme).succeeded());
    Clock::duration saveTime = Clock::now() - started;

    unsigned seed = std::random_device {}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Each kill lets the tool finish 0 to 3 saves, then strikes at a random moment of the next one.
    std::uniform_int_distribution<int> completedSaves(0, 3);
    std::uniform_real_distribution<double> momentInSave(0, 1.2);

    constexpr int kills = 120;
    int seen[2] = { 0, 0 };
    int cutShortMidSave = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        {
            SaveLoop loop(root.path(), errorLog);
            ASSERT_TRUE(loop.waitForLine(std::chrono::seconds(20))) << "no start: " << contents(errorLog);
            auto lastLine = Clock::now();
            for (int saves = completedSaves(random); saves > 0; --saves) {
                ASSERT_TRUE(loop.waitForLine(std::chrono::seconds(20))) << "no save: " << contents(errorLog);
                auto now = Clock::now();
                saveTime = (saveTime * 3 + (now - lastLine)) / 4;
                lastLine = now;
            }
            std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(saveTime * momentInSave(random)));
            ASSERT_TRUE(loop.kill()) << "the loop stopped by itself: " << contents(errorLog);
        }

        ASSERT_EQ(listing(root.themeFolder()), themeFiles);
        auto propertyList = core::PropertyList::readDictionaryFile(root.themeFolder() / "Info.plist");
        ASSERT_TRUE(testsupport::succeeded(propertyList)) << "Info.plist does not parse";
        int which = whichTheme(*propertyList);
        ASSERT_NE(which, -1) << "Info.plist is neither theme";
        ++seen[which];
        expectImage(root.themeFolder() / "ListBackground@2x.jpg", *propertyList, "list-background-image", 1280, 2272);
        expectImage(root.themeFolder() / "UIKit/UnreadIndicator@2x.png", *propertyList, "unread-indicator-image", 48, 48);
        if (HasFatalFailure())
            return;

        auto savedCopy = core::PropertyList::readDictionaryFile(root.savedCopy());
        ASSERT_TRUE(testsupport::succeeded(savedCopy)) << "the saved copy is not a readable property list";
        ASSERT_NE(whichTheme(*savedCopy), -1);

        for (const auto& entry : fs::directory_iterator(root.themesFolder())) {
            if (entry.path().filename().string().starts_with(tintwright::ThemeFolderWriter::stagingPrefix("Tintwright"))) {
                ++cutShortMidSave;
                break;
            }
        }
    }
    std::printf("after %d kills: theme A %d times, theme B %d, cut short inside a save %d\n", kills, seen[0], seen[1],
        cutShortMidSave);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(cutShortMidSave, 0) << "some kills must land inside a save";

    // What the killed runs left behind does not stop the next save, which clears it.
    ASSERT_TRUE(tintwright::ThemeFolderWriter::write(tintwright::PreparedTheme::prepare(
        ThemePropertyList::fixedEntries(), loopTheme(1), tintwright::ThemeLocations::current())).succeeded());
    EXPECT_EQ(listing(root.themesFolder()), (std::set<std::string> { "Tintwright/", "Tintwright/Info.plist",
        "Tintwright/ListBackground@2x.jpg", "Tintwright/UIKit/", "Tintwright/UIKit/UnreadIndicator@2x.png" }));
    EXPECT_EQ(listing(root.savedCopyFolder()), (std::set<std::string> { "Info.plist" }));
}

}
