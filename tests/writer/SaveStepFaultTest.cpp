#include "tests/writer/WriterTestSupport.h"

#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#ifndef TW_SAVE_STEP
#error "TW_SAVE_STEP names the save-step tool (tests/writer/CMakeLists.txt)"
#endif

// Every file step of a save, failed or cut short in turn: the save is run once to count its steps, then once
// per step with that step failing (for each of three reasons), and once per step in a process that is killed
// just before it.
namespace {

using namespace writer_test;
using tintwright::PreparedTheme;
using tintwright::SaveOutcome;
namespace ThemeFolderWriter = tintwright::ThemeFolderWriter;
using tintwright::ThemeLocations;
using tintwright::ThemePropertyList;

// How the save carries the user's entries: by hard link, or by copy where every link is refused.
enum class Carrying { Link, Copy };

void PrintTo(Carrying carrying, std::ostream* out)
{
    *out << (carrying == Carrying::Link ? "Link" : "Copy");
}

class SaveStepFaults : public ::testing::TestWithParam<Carrying> {
protected:
    SaveStepFaults()
        : previous(PreparedTheme::prepare(ThemePropertyList::fixedEntries(), sampleRecords("#00FF00FF", "#FFFF00FF"),
              ThemeLocations::current()))
        , next(PreparedTheme::prepare(ThemePropertyList::fixedEntries(), sampleRecords(), ThemeLocations::current()))
    {
    }

    bool copying() const { return GetParam() == Carrying::Copy; }

    // First, so that the themes are prepared for its paths. The test saves some seven hundred times, each save
    // flushing to disk about ten times: on a memory-backed file system, where there is one, the flushes cost
    // nothing and every step is taken just the same.
    TemporaryDeviceRoot root { fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path() };

    // What every run starts from: the previous theme with a user's own entries, and its saved copy.
    void startFromPreviousTheme()
    {
        fs::remove_all(root.path() / "var");
        ASSERT_TRUE(ThemeFolderWriter::write(previous).succeeded());
        writeText(root.themeFolder() / "Sounds/received.caf", std::string(70000, 's'));
        writeText(root.themeFolder() / "UIKit/Extra@2x.png", "mine");
        fs::create_symlink("Sounds/received.caf", root.themeFolder() / "Chime");
    }

    // Runs the save with the decision's faults, links refused too when copying.
    SaveOutcome saveWith(StepGate::Decision decide)
    {
        StepGate gate([&](std::size_t index, const TakenStep& step) {
            if (int error = decide ? decide(index, step) : 0)
                return error;
            return copying() && step.step == Step::Link ? EXDEV : 0;
        });
        return ThemeFolderWriter::write(next);
    }

    std::vector<TakenStep> countSteps()
    {
        startFromPreviousTheme();
        std::vector<TakenStep> steps;
        SaveOutcome outcome = saveWith([&](std::size_t, const TakenStep& step) {
            steps.push_back(step);
            return 0;
        });
        EXPECT_TRUE(outcome.succeeded()) << outcome.alertMessage();
        return steps;
    }

    // The whole device state that a save touches, and what an unfaulted save makes of it.
    std::map<std::string, std::string> deviceState() const { return entries(root.path() / "var"); }
    void recordTheNewTheme()
    {
        startFromPreviousTheme();
        oldTheme = entries(root.themeFolder());
        oldCopy = contents(root.savedCopy());
        ASSERT_TRUE(saveWith({}).succeeded());
        newTheme = entries(root.themeFolder());
        newCopy = contents(root.savedCopy());
        ASSERT_NE(newTheme, oldTheme);
        ASSERT_EQ(newTheme["Chime"], "link to Sounds/received.caf");
    }

    PreparedTheme previous;
    PreparedTheme next;
    std::map<std::string, std::string> oldTheme, newTheme;
    std::string oldCopy, newCopy;
};

TEST_P(SaveStepFaults, EachStepFailingLeavesThePreviousThemeOrReportsAWholeNewOne)
{
    recordTheNewTheme();
    std::vector<TakenStep> steps = countSteps();
    std::set<Step> kinds;
    for (const auto& step : steps)
        kinds.insert(step.step);
    for (Step needed : { Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename, Step::MakeFolder,
             Step::SetMode, Step::Remove, Step::Link })
        EXPECT_TRUE(kinds.count(needed)) << "a save takes a " << stepName(needed) << " step";
    if (copying()) {
        for (Step needed : { Step::Read, Step::ReadLink, Step::Symlink })
            EXPECT_TRUE(kinds.count(needed)) << "a copy takes a " << stepName(needed) << " step";
    }

    int notSaved = 0, savedAnyway = 0;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        for (int error : { ENOSPC, EIO, EACCES }) {
            SCOPED_TRACE("step " + std::to_string(index) + ": " + steps[index].describe() + " fails with "
                + std::strerror(error));
            startFromPreviousTheme();
            auto before = deviceState();
            LogCapture log;

            SaveOutcome outcome = saveWith(StepGate::failAt(index, error));

            std::string reason = std::strerror(error);
            if (!outcome.succeeded()) {
                ++notSaved;
                EXPECT_EQ(outcome.alertTitle(), "Not Saved");
                EXPECT_TRUE(outcome.alertMessage().starts_with("The theme could not be written to /"))
                    << outcome.alertMessage();
                EXPECT_TRUE(outcome.alertMessage().ends_with(": " + reason + ".")) << outcome.alertMessage();
                EXPECT_EQ(deviceState(), before) << "the previous theme and saved copy stay as they were";
            } else {
                // Only a step that no longer matters may fail unreported: the new theme is whole and on disk,
                // and the failure is in the log.
                ++savedAnyway;
                EXPECT_EQ(entries(root.themeFolder()), newTheme);
                EXPECT_EQ(contents(root.savedCopy()), newCopy);
                auto lines = log.lines();
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                    [&](const std::string& line) { return line.find(reason) != std::string::npos; }))
                    << "a failed step is never passed over in silence";
            }
            if (HasFatalFailure())
                return;
        }
    }
    std::printf("%zu steps: %d faults said Not Saved, %d were cleanup after the save was whole\n", steps.size(),
        notSaved, savedAnyway);
    EXPECT_GT(notSaved, 0);
}

// The save-step tool, which kills itself just before the step it is given.
int runKilledAt(const fs::path& deviceRoot, std::size_t step, bool copy)
{
    pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::string number = std::to_string(step);
        ::execl(TW_SAVE_STEP, TW_SAVE_STEP, deviceRoot.c_str(), number.c_str(), copy ? "copy" : "link",
            static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST_P(SaveStepFaults, EndedAtAnyStepTheNextStartFindsTheOldOrTheNewThemeWhole)
{
    recordTheNewTheme();
    std::vector<TakenStep> steps = countSteps();
    int foundOld = 0, foundNew = 0;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE("killed before step " + std::to_string(index) + ": " + steps[index].describe());
        startFromPreviousTheme();

        int status = runKilledAt(root.path(), index, copying());
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the tool did not stop at the step (status " << status << ")";

        auto theme = entries(root.themeFolder());
        EXPECT_TRUE(theme == oldTheme || theme == newTheme) << "the theme folder is one whole theme";
        std::string copy = contents(root.savedCopy());
        EXPECT_TRUE(copy == oldCopy || copy == newCopy) << "the saved copy is one whole property list";
        ++(theme == newTheme ? foundNew : foundOld);

        // The next save clears what the cut-short one left and keeps the user's entries.
        ASSERT_TRUE(saveWith({}).succeeded());
        EXPECT_EQ(entries(root.themeFolder()), newTheme);
        EXPECT_EQ(listing(root.themesFolder()).size(), listing(root.themeFolder()).size() + 1)
            << "nothing beside the theme folder";
        EXPECT_EQ(listing(root.savedCopyFolder()), (std::set<std::string> { "Info.plist" }));
        if (HasFatalFailure())
            return;
    }
    std::printf("%zu steps: the old theme found %d times, the new one %d times\n", steps.size(), foundOld, foundNew);
    EXPECT_GT(foundOld, 0);
    EXPECT_GT(foundNew, 0);
}

INSTANTIATE_TEST_SUITE_P(Carrying, SaveStepFaults, ::testing::Values(Carrying::Link, Carrying::Copy),
    [](const auto& info) { return info.param == Carrying::Link ? std::string("Linked") : std::string("Copied"); });

}
