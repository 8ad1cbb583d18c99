// The headless host driven through its script language, in-process: each command's effect on the demo
// screen, the clock, the queues, the dump and the screenshot.

#include "platform/core/DispatchQueue.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/hosts/ScriptRunner.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "tests/hosts/DemoApp.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

using testsupport::TemporaryFolder;

// Gives each test a freshly launched demo application and a runner for script lines. Commands go
// through the runner to the host, and tests then look at the delegate, the controller, a probe or
// the text collected in `output`.
class HeadlessScript : public ::testing::Test {
protected:
    void SetUp() override { launch({ 320, 568 }, 2); }

    // Also called by tests that need another screen or a fresh start; it replaces the delegate,
    // the host and the runner, so references into the earlier demo screen must not be kept. The
    // screen is configured before the launch because the demo places its toolbar by the screen's
    // bounds while loading.
    void launch(ui::Size screen, double scale)
    {
        host.reset();
        ui::Screen::mainScreen().configure(screen, scale);
        delegate = std::make_shared<hosts_test::DemoDelegate>();
        host = std::make_unique<ui::HeadlessHost>(delegate);
        host->launch();
        runner = std::make_unique<ui::ScriptRunner>(*host, output);
    }

    void TearDown() override
    {
        // The runner was given the host by reference, so it goes first.
        runner.reset();
        host.reset();
        // The main screen is shared by the whole process; without this, a size set by one test
        // would carry over to whatever runs next.
        ui::Screen::mainScreen().configure({ 320, 568 }, 2);
    }

    void run(std::string_view line) { runner->runLine(line); }

    // Usable only after a launch, since the delegate creates its controller when launching
    // finishes.
    hosts_test::DemoViewController& controller() { return *delegate->controller; }
    double now() { return host->clock().now(); }

    // A probe laid into the demo screen, on top of everything else.
    std::shared_ptr<hosts_test::ProbeView> addProbe(ui::Rect frame)
    {
        // The probe has no keyboard focus yet; tests that type or press keys make it first
        // responder themselves. The layout is run by hand because no command has done it.
        auto probe = std::make_shared<hosts_test::ProbeView>(frame);
        controller().view()->addSubview(probe);
        host->layout();
        return probe;
    }

    core::Value dumpToStandardOutput()
    {
        // Earlier output is dropped first, or the parser would meet it in front of the tree.
        output.str({});
        run("dump -");
        return core::Value::parse(output.str());
    }

    // Members are destroyed from last to first, so the runner goes before the output and the host
    // it was given.
    std::shared_ptr<hosts_test::DemoDelegate> delegate;
    std::unique_ptr<ui::HeadlessHost> host;
    std::ostringstream output;
    std::unique_ptr<ui::ScriptRunner> runner;
};

// The middle of the button's frame: 20 + 120 / 2 = 80 and 100 + 44 / 2 = 122.
constexpr const char* buttonCentre = "80 122";

TEST_F(HeadlessScript, TapFiresTheButtonOnlyInsideIt)
{
    // An empty action keeps the button from showing its alert, which would lie on top of the demo
    // for the taps that follow.
    controller().buttonAction = [] { };
    run(std::string("tap ") + buttonCentre);
    EXPECT_EQ(controller().buttonTaps, 1);
    // The button spans x 20 to 140 and y 100 to 144. The first four points miss it by one point on
    // the left, right, top and bottom; the last is far away.
    for (const char* outside : { "tap 19 122", "tap 141 122", "tap 80 99", "tap 80 145", "tap 300 500" })
        run(outside);
    EXPECT_EQ(controller().buttonTaps, 1);
    EXPECT_FALSE(controller().button->isHighlighted());
}

TEST_F(HeadlessScript, TapActsAtOnceAndMainQueueWorkWaitsForTheNextWait)
{
    bool queuedWorkRan = false;
    controller().buttonAction = [&] {
        controller().label->setText("Tapped");
        // The block refers to a local of the test, so it has to run before the test ends; the wait
        // below sees to that.
        core::DispatchQueue::main().async([&] { queuedWorkRan = true; });
    };
    run(std::string("tap ") + buttonCentre);
    EXPECT_EQ(controller().label->text(), "Tapped");
    EXPECT_FALSE(queuedWorkRan);
    EXPECT_EQ(now(), 0);
    // Neither another tap nor a dump runs the main queue; only the wait does.
    run("tap 300 300");
    run("dump -");
    EXPECT_FALSE(queuedWorkRan);
    // Waiting for no time still runs what is queued, and the clock stays at 0.
    run("wait 0");
    EXPECT_TRUE(queuedWorkRan);
    EXPECT_EQ(now(), 0);
}

TEST_F(HeadlessScript, DragMovesInFramesOverItsDurationAsTheClockRuns)
{
    auto probe = addProbe({ 0, 200, 320, 200 });
    std::optional<size_t> eventsWhenTimerFired;
    double timerTime = -1;
    // The time lies between the sixth frame, at 6 / 60 = 0.1, and the seventh, at about 0.117. The
    // timer should thus see the down event and six moves, seven events in all.
    host->application().scheduleTimer(0.11, [&] {
        eventsWhenTimerFired = probe->events.size();
        timerTime = now();
    });

    run("drag 10 210 110 310");

    ASSERT_EQ(probe->events.size(), 17u); // down, 15 moves (a quarter second at 60 a second), up
    EXPECT_EQ(probe->events.front().kind, "down");
    EXPECT_EQ(probe->events.front().point, (ui::Point { 10, 210 }));
    EXPECT_EQ(probe->events.front().time, 0);
    double lastX = 10;
    // Events 1 to 15 are the moves, one for each frame, with the first a sixtieth of a second
    // after the finger went down.
    for (size_t i = 1; i <= 15; ++i) {
        const auto& move = probe->events[i];
        EXPECT_EQ(move.kind, "move");
        EXPECT_GT(move.point.x, lastX);
        // The drag goes 100 points right and 100 down, so both offsets from the start stay equal.
        EXPECT_NEAR(move.point.y - 210, move.point.x - 10, 1e-9); // along the straight line
        EXPECT_NEAR(move.time, i / 60.0, 1e-9);
        lastX = move.point.x;
    }
    EXPECT_DOUBLE_EQ(probe->events[15].point.x, 110);
    EXPECT_EQ(probe->events.back().kind, "up");
    EXPECT_EQ(probe->events.back().point, (ui::Point { 110, 310 }));
    EXPECT_NEAR(now(), 0.25, 1e-9);

    // The timer fired during the drag, at its own time, after the sixth move.
    EXPECT_DOUBLE_EQ(timerTime, 0.11);
    EXPECT_EQ(eventsWhenTimerFired, 7u);

    probe->events.clear();
    run("drag 10 210 10 390 1");
    // A drag of one second has 60 moves, and the down and up events make 62. The clock goes on
    // from 0.25 to 1.25.
    EXPECT_EQ(probe->events.size(), 62u);
    EXPECT_NEAR(now(), 1.25, 1e-9);
}

TEST_F(HeadlessScript, ScrollTurnsTheWheelOverTheWindowCentre)
{
    auto probe = addProbe({ 100, 250, 120, 60 }); // covers the centre (160, 284)
    run("scroll 30");
    run("scroll -12.5");
    ASSERT_EQ(probe->events.size(), 2u);
    EXPECT_EQ(probe->events[0].kind, "wheel");
    EXPECT_EQ(probe->events[0].deltaY, 30);
    EXPECT_EQ(probe->events[1].deltaY, -12.5);

    // Moved to the top left corner, the probe no longer covers the centre, so the third turn must
    // not reach it and the count stays at two.
    probe->setFrame({ 0, 0, 100, 100 });
    run("scroll 10");
    EXPECT_EQ(probe->events.size(), 2u);
}

TEST_F(HeadlessScript, TypeSendsOneCharacterAtATimeToTheFocusedView)
{
    auto probe = addProbe({ 0, 200, 320, 40 });
    ASSERT_TRUE(probe->becomeFirstResponder());
    // The text begins after the single space that follows the command, so a second space is typed,
    // as are trailing ones, and a # starts no comment here. A tab before the command is skipped.
    // An é or an emoji arrives as one event although it takes several bytes in UTF-8.
    struct Case {
        const char* line;
        std::vector<std::string> characters;
    } cases[] = {
        { "type héllo", { "h", "é", "l", "l", "o" } },
        { "type  a", { " ", "a" } },
        { "type a # b ", { "a", " ", "#", " ", "b", " " } },
        { "\ttype 🎨x", { "🎨", "x" } },
    };
    for (const auto& testCase : cases) {
        // The probe gathers events over all the cases, so it is emptied before each one.
        probe->events.clear();
        run(testCase.line);
        std::vector<std::string> typed;
        for (const auto& event : probe->events) {
            EXPECT_EQ(event.kind, "text");
            typed.push_back(event.text);
        }
        EXPECT_EQ(typed, testCase.characters) << testCase.line;
    }
}

TEST_F(HeadlessScript, KeyNamesReachTheFocusedView)
{
    auto probe = addProbe({ 0, 200, 320, 40 });
    ASSERT_TRUE(probe->becomeFirstResponder());
    struct Case {
        const char* name;
        ui::Key key;
    } cases[] = {
        { "return", ui::Key::Return }, { "backspace", ui::Key::Backspace }, { "delete", ui::Key::Delete },
        { "left", ui::Key::Left }, { "right", ui::Key::Right }, { "home", ui::Key::Home }, { "end", ui::Key::End },
        { "selectall", ui::Key::SelectAll }, { "copy", ui::Key::Copy }, { "cut", ui::Key::Cut },
        { "paste", ui::Key::Paste },
    };
    for (const auto& testCase : cases) {
        probe->events.clear();
        run(std::string("key ") + testCase.name);
        // One command gives exactly one event, and checking the count first keeps the index below
        // in range.
        ASSERT_EQ(probe->events.size(), 1u) << testCase.name;
        EXPECT_EQ(probe->events[0].kind, "key");
        EXPECT_EQ(probe->events[0].key, testCase.key) << testCase.name;
    }
}

TEST_F(HeadlessScript, PasteOffersTheTextAsOneEditAndKeepsTheClipboard)
{
    auto probe = addProbe({ 0, 200, 320, 40 });
    ASSERT_TRUE(probe->becomeFirstResponder());
    // Put there first, so the test can tell a clipboard that was kept from one that was left with
    // the pasted text.
    host->clipboard().setText("held");

    // All after the command's one space is pasted, with the # and the trailing space.
    run("paste #FF00 x ");
    ASSERT_EQ(probe->events.size(), 1u);
    EXPECT_EQ(probe->events[0].key, ui::Key::Paste);
    // The probe noted the clipboard while it handled the key: at that moment it held the pasted
    // text, and afterwards it holds the earlier text again.
    EXPECT_EQ(probe->clipboardAtKey[0], "#FF00 x ");
    EXPECT_EQ(host->clipboard().text(), "held");

    // The plain key brings no text of its own, so the view finds what the clipboard already held.
    run("key paste");
    EXPECT_EQ(probe->clipboardAtKey[1], "held");
    // Taken by the focused view, a paste goes no further.
    EXPECT_TRUE(delegate->pastes.empty());
}

// With no view to take it, a paste goes to the application, which may make something of the text.
TEST_F(HeadlessScript, APasteNoViewTakesGoesToTheApplication)
{
    auto probe = addProbe({ 0, 200, 320, 40 }); // not focused
    host->clipboard().setText("held");
    run("paste tintwright:1:abc");
    EXPECT_TRUE(probe->events.empty());
    EXPECT_EQ(delegate->pastes, std::vector<std::string> { "tintwright:1:abc" });
    // The earlier text is back in the clipboard here as well, though no view handled the paste.
    EXPECT_EQ(host->clipboard().text(), "held");
}

TEST_F(HeadlessScript, WaitFiresTimersInDeadlineOrderAtTheirTimes)
{
    std::vector<std::pair<std::string, double>> fired;
    auto& application = host->application();
    application.scheduleTimer(0.5, [&] { fired.emplace_back("half", now()); });
    // Scheduled after the later timer, so the order of firing has to come from the deadlines. Its
    // own block adds a timer during the wait, due at 0.2 + 0.1, which must still fire ahead of the
    // one at 0.5.
    application.scheduleTimer(0.2, [&] {
        fired.emplace_back("fifth", now());
        application.scheduleTimer(0.1, [&] { fired.emplace_back("chained", now()); });
    });
    application.scheduleTimer(2, [&] { fired.emplace_back("two", now()); });

    run("wait 1");
    using Fired = std::vector<std::pair<std::string, double>>;
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0], (Fired::value_type { "fifth", 0.2 }));
    EXPECT_EQ(fired[1].first, "chained");
    // 0.2 + 0.1 is not exactly 0.3 in binary floating point, hence the tolerance.
    EXPECT_NEAR(fired[1].second, 0.3, 1e-12);
    EXPECT_EQ(fired[2], (Fired::value_type { "half", 0.5 }));
    // The clock goes on to the end of the wait and does not stop at the last timer.
    EXPECT_EQ(now(), 1);

    // Ends exactly at 2, so a timer due at the very end of a wait still fires in it.
    run("wait 1");
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[3], (Fired::value_type { "two", 2 }));
}

TEST_F(HeadlessScript, WaitReturnsAfterBackgroundWorkAndWhatItHandsBackToTheMainQueue)
{
    auto queue = core::DispatchQueue::createSerial("test.background");
    std::vector<std::string> steps;
    controller().buttonAction = [&] {
        queue->async([&] {
            // This sleep takes real time while the virtual clock stands still. A wait that looked
            // only at the main queue would find it empty and return too early.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            core::DispatchQueue::main().async([&] {
                steps.push_back("first hop");
                // Work that the main queue hands to the background again still finishes within the wait.
                queue->async([&] {
                    core::DispatchQueue::main().async([&] { steps.push_back("second hop"); });
                });
            });
        });
    };
    run(std::string("tap ") + buttonCentre);
    // The background block may already be running, but its results come through the main queue,
    // which nothing has run yet.
    EXPECT_TRUE(steps.empty());
    run("wait 0");
    EXPECT_EQ(steps, (std::vector<std::string> { "first hop", "second hop" }));
}

TEST_F(HeadlessScript, WaitRunsAnAnimationOnTheVirtualClock)
{
    auto& label = *controller().label;
    int completions = 0;
    // The label's own alpha takes its final value at once, while presentationAlpha follows the
    // clock over 0.3 seconds.
    ui::View::animate(
        0.3, 0, ui::AnimationOptions::None, [&] { label.setAlpha(0); }, [&](bool) { ++completions; });
    EXPECT_EQ(label.alpha(), 0);
    // The dump gives the final value too, even before the clock has moved. The path leads from the
    // window to the root view to the label.
    EXPECT_EQ(dumpToStandardOutput()["children"][0]["children"][0]["alpha"], 0);

    run("wait 0.15");
    // Halfway, the value has to lie strictly between its ends; the exact figure would depend on
    // the curve of the animation.
    EXPECT_GT(label.presentationAlpha(), 0);
    EXPECT_LT(label.presentationAlpha(), 1);
    EXPECT_EQ(completions, 0);

    run("wait 0.15");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(label.presentationAlpha(), 0);
    // More time after the end must not report the completion again.
    run("wait 1");
    EXPECT_EQ(completions, 1);
}

TEST_F(HeadlessScript, DumpShowsTheLaidOutTreeBackToFront)
{
    auto tree = dumpToStandardOutput();
    EXPECT_EQ(tree["class"], "Window");
    EXPECT_EQ(tree["frame"], core::Value::parse("[0, 0, 320, 568]"));
    ASSERT_EQ(tree["children"].size(), 1u);
    const auto& root = tree["children"][0];
    EXPECT_EQ(root["class"], "View");
    EXPECT_EQ(root["frame"], core::Value::parse("[0, 0, 320, 568]"));
    EXPECT_EQ(root["backgroundColor"], "#FF0000FF");
    // Label, button and toolbar come in the order in which they were added, the backmost first.
    // The indexes below rely on it.
    ASSERT_EQ(root["children"].size(), 3u);
    EXPECT_EQ(root["children"][0]["class"], "Label");
    EXPECT_EQ(root["children"][0]["text"], "Demo");
    EXPECT_EQ(root["children"][0]["frame"], core::Value::parse("[20, 40, 280, 30]"));
    EXPECT_EQ(root["children"][1]["class"], "Button");
    EXPECT_EQ(root["children"][1]["title"], "Alert");
    EXPECT_EQ(root["children"][1]["windowFrame"], core::Value::parse("[20, 100, 120, 44]"));
    EXPECT_EQ(root["children"][2]["class"], "Toolbar");
    EXPECT_EQ(root["children"][2]["frame"], core::Value::parse("[0, 524, 320, 44]"));

    // The alert the button shows is the window's topmost child, there at once after the tap.
    run(std::string("tap ") + buttonCentre);
    // `root` refers into the tree replaced here, so it is not to be used from this line on.
    tree = dumpToStandardOutput();
    ASSERT_EQ(tree["children"].size(), 2u);
    const auto& alert = tree["children"][1];
    EXPECT_EQ(alert["class"], "AlertView");
    EXPECT_EQ(alert["title"], "Demo alert");
    EXPECT_EQ(alert["message"], "Shown by the button");

    // Its OK button, found by the dump's window frame, closes it.
    std::function<const core::Value*(const core::Value&)> findOk = [&](const core::Value& view) -> const core::Value* {
        // Views without a title give the empty fallback, so they cannot match. The search goes
        // depth first, returns the first match as a pointer into the tree, and gives null when a
        // branch has none.
        if (view["class"] == "Button" && view.value("title", "") == "OK")
            return &view;
        for (const auto& child : view["children"]) {
            if (auto* found = findOk(child))
                return found;
        }
        return nullptr;
    };
    const core::Value* ok = findOk(alert);
    ASSERT_NE(ok, nullptr);
    const auto& frame = (*ok)["windowFrame"];
    // A frame is listed as x, y, width and height, so its centre is the origin plus half the
    // extent: [20, 100, 120, 44] would give 80 and 122.
    double x = frame[0].get<double>() + frame[2].get<double>() / 2;
    double y = frame[1].get<double>() + frame[3].get<double>() / 2;
    run("tap " + std::to_string(x) + " " + std::to_string(y));
    run("wait 1");
    EXPECT_EQ(dumpToStandardOutput()["children"].size(), 1u);
    // Still one: the tap on OK was not passed on to the demo's button.
    EXPECT_EQ(controller().buttonTaps, 1);
}

// A view that lays its one child out over its left half.
class HalvingView : public ui::View {
public:
    using View::View;
    void layoutSubviews() override
    {
        ++layouts;
        // Takes the first child unchecked, so a child has to be added before the first layout.
        subviews().front()->setFrame({ 0, 0, bounds().width() / 2, 10 });
    }
    int layouts { 0 };
};

TEST_F(HeadlessScript, EveryCommandLeavesTheTreeLaidOut)
{
    auto halving = std::make_shared<HalvingView>(ui::Rect(0, 200, 100, 50));
    // Added before the view joins the screen, so there is a child by the time anything is laid
    // out.
    halving->addSubview(std::make_shared<ui::View>(ui::Rect(0, 0, 1, 1)));
    controller().view()->addSubview(halving);
    // Changes the frame in the middle of a command. The tap has to lay the tree out again before
    // it returns, which makes the child 300 / 2 = 150 wide without a wait.
    controller().buttonAction = [&] { halving->setFrame({ 0, 200, 300, 50 }); };

    run(std::string("tap ") + buttonCentre);
    EXPECT_EQ(halving->subviews().front()->frame().width(), 150);
    auto tree = dumpToStandardOutput();
    // Index 3 comes after the demo's own label, button and toolbar.
    EXPECT_EQ(tree["children"][0]["children"][3]["children"][0]["frame"], core::Value::parse("[0, 0, 150, 10]"));
    EXPECT_EQ(now(), 0);
}

TEST_F(HeadlessScript, DumpToAFileWritesTheSameJson)
{
    TemporaryFolder folder;
    // The spaces show that the rest of the line is one file name and is not split into words.
    fs::path file = folder.path() / "tree with space.json";
    run("dump " + file.string());
    std::ifstream input(file);
    auto fromFile = core::Value::parse(input);
    // Compares parsed values, so differences in white space would not matter.
    EXPECT_EQ(fromFile, dumpToStandardOutput());
}

// A screen in points with its scale, and the pixel size expected of the picture: 320 points at
// scale 1.5 are 480 pixels.
struct ScreenshotCase {
    ui::Size screen;
    double scale;
    int width;
    int height;
};

// GoogleTest finds this function by the type of its argument and uses it to print a case in
// readable form.
void PrintTo(const ScreenshotCase& c, std::ostream* out)
{
    *out << c.screen.width << "x" << c.screen.height << " points at scale " << c.scale;
}

class Screenshot : public HeadlessScript, public ::testing::WithParamInterface<ScreenshotCase> { };

TEST_P(Screenshot, IsAPngOfPointsTimesScalePixels)
{
    const auto& param = GetParam();
    // The fixture's set-up has already launched the usual screen; this launch replaces it with the
    // one of the case.
    launch(param.screen, param.scale);
    TemporaryFolder folder;
    fs::path file = folder.path() / "shot.png";
    run("screenshot " + file.string());

    testsupport::Snapshot shot(file, param.scale);
    ASSERT_TRUE(shot.isValid());
    EXPECT_EQ(shot.width(), param.width);
    EXPECT_EQ(shot.height(), param.height);
    // The demo's red background shows where nothing else is drawn (point 300, 300).
    EXPECT_EQ(shot.at(300, 300), (testsupport::Pixel { 255, 0, 0, 255 })) << shot.at(300, 300);
}

INSTANTIATE_TEST_SUITE_P(Scales, Screenshot,
    ::testing::Values(ScreenshotCase { { 320, 568 }, 2, 640, 1136 }, ScreenshotCase { { 320, 568 }, 1, 320, 568 },
        ScreenshotCase { { 320, 480 }, 3, 960, 1440 }, ScreenshotCase { { 320, 480 }, 1.5, 480, 720 }),
    [](const ::testing::TestParamInfo<ScreenshotCase>& info) {
        // GoogleTest needs names that are unique and free of points and spaces. The pixel sizes
        // are whole numbers and differ in each case, unlike the sizes in points.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "Pixels";
    });

TEST_F(HeadlessScript, ScreenshotToStandardOutputWritesTheSamePngThere)
{
    TemporaryFolder folder;
    fs::path file = folder.path() / "shot.png";
    run("screenshot " + file.string());
    // Clears the stream so that it holds nothing but the picture.
    output.str({});
    run("screenshot -");

    // The eight bytes that open every PNG file. None of them is zero, so comparing with a C string
    // reaches them all.
    EXPECT_EQ(output.str().substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(output.str(), testsupport::readBytes(file));
    // The dash stands for standard output, so no file of that name may appear in the working
    // directory.
    EXPECT_FALSE(fs::exists("-"));
}

TEST_F(HeadlessScript, CommentsAndBlankLinesDoNothing)
{
    controller().buttonAction = [] { };
    // Two of the lines hold a tap on the button behind a #, so a comment that was carried out
    // would show in the count. A carriage return alone counts as blank.
    for (const char* line : { "", "   ", "\t", "# tap 80 122", "   # tap 80 122", "#", "\r" })
        run(line);
    EXPECT_EQ(controller().buttonTaps, 0);
    EXPECT_EQ(output.str(), "");
}

TEST_F(HeadlessScript, LinesThatCannotBeParsedOrCarriedOutAreErrors)
{
    // Without focus, the commands that type or press a known key have to fail, as two of the cases
    // expect.
    auto probe = addProbe({ 0, 200, 320, 40 }); // not focused
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        { "tapp 1 2", "unknown command \"tapp\"" },
        { "Tap 1 2", "unknown command \"Tap\"" },
        { "tap 1", "tap takes X Y" },
        { "tap 1 2 3", "tap takes X Y" },
        { "tap x 2", "\"x\" is not a number" },
        { "tap 1,5 2", "\"1,5\" is not a number" },
        { "tap nan 2", "\"nan\" is not a number" },
        { "tap \x1b[2J 2", "\"\\x1b[2J\" is not a number" },
        { "key \x07", "unknown key \"\\x07\"" },
        { "tap 400 10", "outside the window" },
        { "tap -1 10", "outside the window" },
        { "drag 1 2 3", "drag takes X1 Y1 X2 Y2 [SECONDS]" },
        { "drag 1 2 3 4 5 6", "drag takes X1 Y1 X2 Y2 [SECONDS]" },
        { "drag 1 2 3 4 -1", "negative" },
        { "drag 1 2 3 600", "outside the window" },
        { "scroll", "scroll takes DY" },
        { "scroll up", "\"up\" is not a number" },
        { "wait", "wait takes SECONDS" },
        { "wait -1", "SECONDS must be 0 or more" },
        { "wait inf", "\"inf\" is not a number" },
        { "key", "key takes one key NAME" },
        { "key shift", "unknown key \"shift\"" },
        { "key return now", "key takes one key NAME" },
        { "type", "type needs the text to type" },
        { "type abc", "no field has the keyboard focus" },
        { "key return", "no field has the keyboard focus" },
        { "dump", "dump needs a file name" },
        { "dump /nonexistent-folder/tree.json", "cannot write \"/nonexistent-folder/tree.json\": No such file or directory" },
        { "screenshot   ", "screenshot needs a file name" },
        { "screenshot /nonexistent-folder/shot.png", "cannot write \"/nonexistent-folder/shot.png\": No such file or directory" },
        // This application draws no picture of its work.
        { "preview -", "draws no preview" },
    };
    for (const auto& testCase : cases) {
        // Only script errors are caught, so another kind of exception fails the test. A line that
        // gives no error is reported and the remaining cases still run.
        try {
            run(testCase.line);
            ADD_FAILURE() << "no error for: " << testCase.line;
        } catch (const ui::ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(testCase.message), std::string::npos)
                << testCase.line << " gave: " << error.what();
        }
    }
    // Refused lines leave no partial effect. A drag that starts inside the window and ends below
    // it, at y 600 of 568, sends not even its first touch and does not move the clock.
    EXPECT_TRUE(probe->events.empty());
    EXPECT_EQ(now(), 0);

    // With the focus in place, the lines below can fail only for their bytes. In UTF-8, C3 must be
    // followed by a continuation byte, which 28 is not, and FF does not occur at all.
    ASSERT_TRUE(probe->becomeFirstResponder());
    EXPECT_THROW(run("type \xC3\x28"), ui::ScriptError);
    EXPECT_THROW(run("paste \xFF"), ui::ScriptError);
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(HeadlessScript, RunStopsAtTheFirstBadLineNamingItWithStatusTwo)
{
    controller().buttonAction = [] { };
    testsupport::LogCapture log;
    std::istringstream script("# taps the button twice\n\ntap 80 122\r\nwait 0.5 seconds\ntap 80 122\n");
    auto result = runner->run(script);

    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.lineNumber, 4u);
    EXPECT_NE(result.message.find("line 4"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("wait 0.5 seconds"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("wait takes SECONDS"), std::string::npos) << result.message;
    // The message is logged once, in the same words as the result gives it.
    EXPECT_EQ(log.lines(), (std::vector<std::string> { result.message }));
    // The tap ahead of the error was carried out and the one behind it was not.
    EXPECT_EQ(controller().buttonTaps, 1);
    EXPECT_EQ(now(), 0);
}

TEST_F(HeadlessScript, RunEchoesTheLineWithControlCharactersEscaped)
{
    testsupport::LogCapture log;
    std::istringstream script("wait 0\ntap 1 2\x1b]0;title\x07 \"quoted\"\n");
    auto result = runner->run(script);

    EXPECT_EQ(result.exitStatus, 2);
    // The echo spells out the control characters as \x1b and \x07 and puts a backslash before each
    // quote, so the quotes around the line stay unambiguous.
    EXPECT_NE(result.message.find("line 2 \"tap 1 2\\x1b]0;title\\x07 \\\"quoted\\\"\""), std::string::npos)
        << result.message;
    for (char control : { '\x1b', '\x07' })
        EXPECT_EQ(result.message.find(control), std::string::npos) << result.message;
    EXPECT_EQ(log.lines(), (std::vector<std::string> { result.message }));
}

// A line of megabytes is echoed as its start, once: the log line stays readable whichever part of the
// line is at fault.
TEST_F(HeadlessScript, RunEchoesOnlyTheStartOfAHugeLine)
{
    const std::string huge(5 * 1024 * 1024, 'x');
    // The fault is in a different place each time: a bad number, an unknown command, typing
    // without focus and a file that cannot be written.
    for (const std::string& line : { "tap 1 " + huge, huge, "type " + huge, "screenshot /nonexistent-folder/" + huge }) {
        SCOPED_TRACE(line.substr(0, 12));
        testsupport::LogCapture log;
        std::istringstream script(line + "\n");
        auto result = runner->run(script);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_LT(result.message.size(), 1000u) << result.message.substr(0, 2000);
        // The echo holds the first characters of the line up to the limit of the parser, the
        // closing quote and then an ellipsis.
        EXPECT_NE(result.message.find("line 1 \"" + line.substr(0, ui::ScriptParser::shownCharacters) + "\"…"), std::string::npos)
            << result.message.substr(0, 2000);
        // The length given is that of the whole line: "tap 1 " and 5 * 1024 * 1024 characters make
        // 5242886 bytes.
        EXPECT_NE(result.message.find(std::to_string(line.size()) + " bytes in all"), std::string::npos) << result.message.substr(0, 2000);
    }
}

TEST_F(HeadlessScript, ShortcutsGoToTheApplicationWhateverHasTheFocus)
{
    using ui::Shortcut;
    // No view is focused here, and none of these keys is refused for it as "key return" would be.
    std::istringstream script("key escape\nkey ctrl+s\nkey ctrl+z\nkey ctrl+shift+z\nkey ctrl+y\n");
    EXPECT_EQ(runner->run(script).exitStatus, 0);
    EXPECT_EQ(delegate->shortcuts,
        (std::vector<Shortcut> { Shortcut::Cancel, Shortcut::Save, Shortcut::Undo, Shortcut::Redo, Shortcut::Redo }));
    // None of these shortcuts counts as a request to close, not even escape.
    EXPECT_EQ(delegate->closeRequests, 0);
}

TEST_F(HeadlessScript, CloseAsksTheApplicationAndAClosedWindowEndsTheScript)
{
    // Once a close is granted, the lines behind it are not run: the second case asks once,
    // although its script holds a further close. When it is turned down, both requests and both
    // taps go through.
    struct Case {
        const char* name;
        const char* script;
        bool closes;
        int closeRequests;
        int taps;
    } cases[] = {
        { "granted", "close\ntap 80 122\n", true, 1, 0 },
        { "granted through ctrl+q", "key ctrl+q\ntap 80 122\nclose\n", true, 1, 0 },
        // Turned down: the script goes on, so a later line can answer whatever the application asked.
        { "turned down", "close\ntap 80 122\nkey ctrl+q\ntap 80 122\n", false, 2, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with a new delegate and controller, so the counts begin at 0. The
        // action and the answer to a close request belong to those objects and have to be set
        // after this.
        launch({ 320, 568 }, 2);
        controller().buttonAction = [] { };
        delegate->closes = c.closes;
        std::istringstream script(c.script);
        // Ending early through a granted close is a success, just like reaching the last line.
        EXPECT_EQ(runner->run(script).exitStatus, 0);
        EXPECT_EQ(host->application().isClosed(), c.closes);
        EXPECT_EQ(delegate->closeRequests, c.closeRequests);
        EXPECT_EQ(controller().buttonTaps, c.taps);
    }
}

TEST_F(HeadlessScript, RunLetsPendingWorkFinishAfterTheLastLine)
{
    bool queuedWorkRan = false;
    controller().buttonAction = [&] { core::DispatchQueue::main().async([&] { queuedWorkRan = true; }); };
    // There is no wait and no line end after the tap, so the last line has to be run as it stands
    // and the queued work is left to the runner.
    std::istringstream script("tap 80 122");
    auto result = runner->run(script);
    EXPECT_EQ(result.exitStatus, 0);
    // Lines are counted from 1, so 0 means that no line failed.
    EXPECT_EQ(result.lineNumber, 0u);
    EXPECT_TRUE(result.message.empty());
    EXPECT_TRUE(queuedWorkRan);
}

}
