/*
 * Runs whole saves, from records to files on disk, and checks which thread does which part and
 * what the completion is told. A save begins on a serial queue and finishes on the main queue,
 * which the test itself drains. The order is therefore start(), then waitForPrivateQueuesIdle(),
 * then drainMain(): draining earlier could find the main queue still empty. The fixture's
 * completion notes its outcome, thread and number of calls for the test to inspect afterwards.
 */
#include "tests/writer/WriterTestSupport.h"

#include "tests/support/Succeeded.h"

#include "platform/core/DispatchQueue.h"
#include "writer/SavePipeline.h"

namespace {

using namespace writer_test;
using tintwright::SaveOutcome;
namespace SavePipeline = tintwright::SavePipeline;
using tintwright::ThemePropertyList;

struct Completed {
    // Empty until the completion runs, which keeps "not called yet" apart from "called with a
    // failure".
    std::optional<SaveOutcome> outcome;
    std::thread::id thread;
    int calls { 0 };
};

class SavePipelineTest : public ::testing::Test {
protected:
    void start(const tintwright::ThemeElementList& records)
    {
        // The completion captures the fixture by pointer, so a test that calls this must drain the
        // main queue before it ends.
        SavePipeline::start(*queue, ThemePropertyList::fixedEntries(), records, [this](const SaveOutcome& outcome) {
            completed.outcome = outcome;
            completed.thread = std::this_thread::get_id();
            ++completed.calls;
        });
    }

    TemporaryDeviceRoot root;
    std::shared_ptr<core::DispatchQueue> queue = core::DispatchQueue::createSerial("org.tintwright.Tintwright.savefilequeue2");
    Completed completed;
};

TEST_F(SavePipelineTest, PreparesOffTheMainThreadThenWritesAndCompletesOnTheMainThread)
{
    // Has to be in place before start(), since the path lines are logged from the save queue.
    LogCapture log;
    auto records = sampleRecords();
    start(records);
    // The save is now halfway: its queue has finished, but the main queue has not run. The checks
    // up to the drain describe that state.
    core::DispatchQueue::waitForPrivateQueuesIdle();

    std::string themeLine = "biteSMS Theme Path: " + (root.themeFolder() / "Info.plist").string();
    std::string documentsLine = "NSDocumentDirectory Theme Path: " + root.savedCopy().string();
    EXPECT_EQ(log.lines(), (std::vector<std::string> { themeLine, documentsLine }));
    ASSERT_TRUE(log.threadOf(themeLine));
    EXPECT_NE(*log.threadOf(themeLine), std::this_thread::get_id()) << "the first step runs on the save queue";
    EXPECT_EQ(completed.calls, 0) << "the rest waits for the main queue";
    EXPECT_FALSE(fs::exists(root.themesFolder())) << "nothing is written off the main thread";

    EXPECT_EQ(core::DispatchQueue::drainMain(), 1);

    ASSERT_EQ(completed.calls, 1);
    EXPECT_EQ(completed.thread, std::this_thread::get_id());
    ASSERT_TRUE(completed.outcome);
    EXPECT_TRUE(completed.outcome->succeeded());
    EXPECT_EQ(completed.outcome->alertTitle(), "Saved");
    EXPECT_EQ(listing(root.themeFolder()), themeFiles);
    EXPECT_EQ(*core::PropertyList::readDictionaryFile(root.savedCopy()),
        ThemePropertyList::build(ThemePropertyList::fixedEntries(), records));
}

TEST_F(SavePipelineTest, SaveReadsTheRecordsAsTheyStandAtTheSaveAndChangesNone)
{
    auto records = sampleRecords();
    // Changed after the records were built with the default red, so the image comes out green only
    // if the save reads the record's present colour.
    recordWithKey(records, "list-background-image").color = "#00FF00FF";
    // Holds copies of the elements, not the list's pointers; through shared elements a change made
    // by the save would show on both sides and compare equal.
    std::vector<tintwright::ThemeElement> before;
    for (const auto& record : records)
        before.push_back(*record);

    start(records);
    core::DispatchQueue::waitForPrivateQueuesIdle();
    core::DispatchQueue::drainMain();

    ASSERT_TRUE(completed.outcome && completed.outcome->succeeded());
    auto background = decodeJpeg(contents(root.themeFolder() / "ListBackground@2x.jpg"));
    ASSERT_TRUE(background);
    // JPEG is lossy, so a difference of up to 4 from pure green is accepted.
    EXPECT_LE(background->largestDifference(0, 255, 0), 4);
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i]->color, before[i].color);
        EXPECT_EQ(records[i]->value, before[i].value);
    }
}

TEST_F(SavePipelineTest, FailureReachesTheCompletionAsNotSaved)
{
    // With a plain file at the themes folder's path, nothing can be created beneath it. The system
    // reports "Not a directory", which the alert message must carry at its end.
    writeText(root.themesFolder(), "a file where the folder goes");
    start(sampleRecords());
    core::DispatchQueue::waitForPrivateQueuesIdle();
    core::DispatchQueue::drainMain();

    ASSERT_EQ(completed.calls, 1);
    EXPECT_FALSE(completed.outcome->succeeded());
    EXPECT_EQ(completed.outcome->alertTitle(), "Not Saved");
    EXPECT_EQ(completed.outcome->alertMessage(),
        "The theme could not be written to " + root.themesFolder().string() + ": Not a directory.");
}

TEST_F(SavePipelineTest, SavesQueuedOneAfterAnotherCompleteInOrder)
{
    std::vector<std::string> order;
    for (const char* colour : { "#FF0000FF", "#00FF00FF", "#0000FFFF" }) {
        // All three saves are started before either queue is waited for, so they really do queue
        // up. The completion may keep the colour as a bare pointer because it points to a string
        // literal, which outlives the loop.
        SavePipeline::start(*queue, ThemePropertyList::fixedEntries(), sampleRecords(colour),
            [&order, colour](const SaveOutcome& outcome) {
                EXPECT_TRUE(outcome.succeeded());
                order.push_back(colour);
            });
    }
    core::DispatchQueue::waitForPrivateQueuesIdle();
    core::DispatchQueue::drainMain();

    EXPECT_EQ(order, (std::vector<std::string> { "#FF0000FF", "#00FF00FF", "#0000FFFF" }));
    // All three saves write to this same file, so it shows the third colour only if the writes,
    // and not just the completions, kept their order.
    auto written = core::PropertyList::readDictionaryFile(root.themeFolder() / "Info.plist");
    ASSERT_TRUE(testsupport::succeeded(written));
    EXPECT_EQ((*written)["list-background-image"], "#0000FFFF") << "the last save wins";
}

}
