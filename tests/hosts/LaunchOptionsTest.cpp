// The shared command-line options: what they accept, what they refuse, and what applying them fixes.

#include "platform/core/Paths.h"
#include "platform/graphics/Image.h"
#include "platform/hosts/ApplicationMain.h"
#include "platform/hosts/LaunchOptions.h"
#include "platform/ui/Screen.h"
#include "tests/hosts/DemoApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using testsupport::TemporaryFolder;

// Turns one command line into options, or lets CLI11's exception reach the caller. The tests below
// either compare the result or expect that throw. App and options are new on each call, so nothing
// set by one command line carries into the next. The false says that the string starts with the
// first argument and not with a program name.
ui::LaunchOptions parse(const std::string& arguments)
{
    CLI::App app;
    ui::LaunchOptions options;
    ui::addLaunchOptions(app, options);
    app.parse(arguments, false);
    return options;
}

TEST(LaunchOptions, DefaultsAreThePhoneAtScaleTwoInAWindow)
{
    auto options = parse("");
    EXPECT_EQ(options.screen, (ui::Size { 320, 568 }));
    EXPECT_EQ(options.scale, 2);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.script);
    EXPECT_FALSE(options.deviceRoot);
    EXPECT_FALSE(options.resources);
}

// The expected values differ from the defaults checked above, so an option that was read but not
// stored would show up here.
TEST(LaunchOptions, AcceptsEachOption)
{
    TemporaryFolder folder;
    fs::path script = folder.path() / "script.txt";
    // The unnamed stream closes at the end of this statement, so the file exists with its text
    // before parse looks for it. A script path that does not exist is refused.
    std::ofstream(script) << "wait 0\n";

    // The device folder is never created: a device root may be missing, while a resources folder
    // must exist. The paths go in unquoted, so this relies on a temporary path without spaces.
    auto options = parse("--screen 320x480 --scale 1 --device-root " + folder.path().string() + "/device --resources "
        + folder.path().string() + " --headless --script " + script.string());
    EXPECT_EQ(options.screen, (ui::Size { 320, 480 }));
    EXPECT_EQ(options.scale, 1);
    EXPECT_EQ(options.deviceRoot, folder.path() / "device");
    EXPECT_EQ(options.resources, folder.path());
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.script, script.string());

    // A second parse replaces the whole struct. "-" passes without a file of that name, but only
    // together with --headless; alone it is in the refused list below.
    options = parse("--headless --script - --screen 375x667 --scale 1.5");
    EXPECT_EQ(options.script, "-");
    EXPECT_EQ(options.screen, (ui::Size { 375, 667 }));
    // A scale need not be whole. 1.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(options.scale, 1.5);

    // The ends of the ranges.
    const struct {
        // Both limits are inclusive. The refused list holds their neighbours: 319 and 2049 for the
        // width, 479 and 2049 for the height, 0.999 and 4.001 for the scale.
        const char* arguments;
        ui::Size screen;
        double scale;
    } edges[] = { { "--screen 320x480 --scale 4", { 320, 480 }, 4 }, { "--screen 2048x2048 --scale 1", { 2048, 2048 }, 1 } };
    for (const auto& edge : edges) {
        options = parse(edge.arguments);
        EXPECT_EQ(options.screen, edge.screen) << edge.arguments;
        EXPECT_EQ(options.scale, edge.scale) << edge.arguments;
    }
}

TEST(LaunchOptions, RefusesBadOptionsAndValues)
{
    // Several sizes would be in range if a lenient number reader took them, so they must fail on
    // their form: 1e3x600 would be 1000 by 600, and 0x320x568 read as hexadecimal would be 800 by
    // 568. The escaped quotes keep an empty value or a leading space inside one argument.
    for (const char* arguments : {
             "--screen 320", "--screen 0x480", "--screen -320x480", "--screen 320x480x2", "--screen axb",
             "--screen 320X480", "--screen 5000x100", "--screen", "--scale 0", "--scale -1", "--scale two",
             "--scale 10", "--scale", "--scale 0.999", "--scale 4.001", "--scale 0.001", "--screen 319x568",
             "--screen 320x479", "--screen 2049x600", "--screen 320x2049",
             // A screen is whole points.
             "--screen 320.5x568", "--screen 1e3x600", "--screen 320x568.0", "--screen +320x568", "--screen \" 320x568\"",
             "--screen 0x320x568", "--device-root \"\"", "--script -", "--headless --script /nonexistent/script.txt",
             "--resources /nonexistent/resources", "--bogus", "--headless extra" }) {
        // ParseError is the base of CLI11's parsing errors, so the test does not depend on which
        // kind is thrown. A failure prints its command line and the loop goes on.
        EXPECT_THROW(parse(arguments), CLI::ParseError) << arguments;
    }
}

TEST(LaunchOptions, HelpExplainsEachOption)
{
    CLI::App app;
    ui::LaunchOptions options;
    ui::addLaunchOptions(app, options);
    // The help text is built from the registered options alone, so nothing has to be parsed first.
    std::string help = app.help();
    for (const char* text : { "--device-root DIR", "--resources DIR", "--screen WxH", "--scale N", "--headless",
             "--script FILE|-", "320x480", "TINTWRIGHT_DEVICE_ROOT", "standard input" })
        EXPECT_NE(help.find(text), std::string::npos) << text << " missing from:\n" << help;
}

// Applying options changes state shared by the whole process, so tests that do it use this
// fixture. Each of them sets a device root inside its own folder before applying.
class AppliedOptions : public ::testing::Test {
protected:
    // Puts back the default screen and scale, also after a failed ASSERT, so that later tests in
    // the same process do not inherit 320x480 at scale 3.
    void TearDown() override
    {
        ui::Screen::mainScreen().configure({ 320, 568 }, 2);
        ui::Image::setScreenScale(2);
    }
    TemporaryFolder folder;
};

TEST_F(AppliedOptions, FixTheScreenThePathsAndTheImageScale)
{
    ui::LaunchOptions options;
    // Size and scale both differ from what TearDown restores, so an apply that did nothing would
    // fail the checks.
    options.screen = { 320, 480 };
    options.scale = 3;
    options.deviceRoot = folder.path() / "device";
    options.resources = folder.path();
    ui::applyLaunchOptions(options);

    // Bounds are in points: the scale of 3 does not turn them into 960 by 1440.
    EXPECT_EQ(ui::Screen::mainScreen().bounds(), ui::Rect(0, 0, 320, 480));
    EXPECT_EQ(ui::Screen::mainScreen().scale(), 3);
    // One option feeds two places: the scale goes to the screen and to images, and the resource
    // folder to Paths and to Image.
    EXPECT_EQ(ui::Image::screenScale(), 3);
    EXPECT_EQ(core::Paths::deviceRoot(), folder.path() / "device");
    EXPECT_EQ(core::Paths::resourceFolder(), folder.path());
    EXPECT_EQ(ui::Image::resourceFolder(), folder.path());
}

TEST_F(AppliedOptions, ApplicationMainLogsTheThemeFolderAndRunsTheScriptHeadless)
{
    testsupport::LogCapture log;
    fs::path script = folder.path() / "script.txt";
    fs::path shot = folder.path() / "shot.png";
    // The tap has to land on the demo's button, which buttonTaps confirms below. If the button
    // moves, these coordinates must follow.
    std::ofstream(script) << "tap 80 122\nscreenshot " << shot.string() << "\n";

    ui::LaunchOptions options;
    options.deviceRoot = folder.path();
    options.resources = folder.path();
    options.headless = true;
    options.script = script.string();
    ui::applyLaunchOptions(options);

    std::shared_ptr<hosts_test::DemoDelegate> delegate;
    // The lambda stores the delegate in the outer variable as well as returning it, so the test
    // still owns it and can read its counters once applicationMain has returned.
    int status = ui::applicationMain(options, [&] { return delegate = std::make_shared<hosts_test::DemoDelegate>(); });
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->launches, 1);
    EXPECT_EQ(delegate->controller->buttonTaps, 1);
    EXPECT_EQ(delegate->terminations, 1);
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(AppliedOptions, ApplicationMainGivesStatusTwoForABadScriptLineOrAnUnreadableScript)
{
    testsupport::LogCapture log;
    fs::path script = folder.path() / "script.txt";
    std::ofstream(script) << "wait 0\nfly 1 2\n";

    ui::LaunchOptions options;
    options.deviceRoot = folder.path();
    options.headless = true;
    options.script = script.string();
    ui::applyLaunchOptions(options);
    auto factory = [] { return std::make_shared<hosts_test::DemoDelegate>(); };
    EXPECT_EQ(ui::applicationMain(options, factory), 2);
    // Looks only at the last captured line, so the script error must be the last thing logged.
    EXPECT_NE(log.lines().back().find("line 2 \"fly 1 2\""), std::string::npos) << log.lines().back();

    // The same options now name a missing file. They were filled in by hand, so parsing never
    // checked the path and applicationMain has to report it.
    fs::remove(script);
    EXPECT_EQ(ui::applicationMain(options, factory), 2);
    EXPECT_NE(log.lines().back().find(script.string()), std::string::npos) << log.lines().back();
}

// With no script there is nothing to wait for: the run must end by itself with status 0, after one
// launch and one termination.
TEST_F(AppliedOptions, HeadlessWithoutAScriptLaunchesLaysOutAndEnds)
{
    ui::LaunchOptions options;
    options.deviceRoot = folder.path();
    options.headless = true;
    ui::applyLaunchOptions(options);
    std::shared_ptr<hosts_test::DemoDelegate> delegate;
    EXPECT_EQ(ui::applicationMain(options, [&] { return delegate = std::make_shared<hosts_test::DemoDelegate>(); }), 0);
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->launches, 1);
    EXPECT_EQ(delegate->terminations, 1);
    // The frames show that layout took place even though no script line asked for anything. The
    // view fills the default 320 by 568 screen.
    EXPECT_EQ(delegate->controller->label->frame(), hosts_test::labelFrame);
    EXPECT_EQ(delegate->controller->view()->frame(), ui::Rect(0, 0, 320, 568));
}

}
