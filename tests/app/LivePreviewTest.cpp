// The live preview beside the editor, in the in-process headless host on the shipped catalogue: the
// script's `preview` draws what a save would write now, with the picker's colour shown before it is
// chosen; a tap on a part of the preview opens its element in the editor; the editor's own window is
// unchanged by the preview's presence.

#include "app/AppDelegate.h"
#include "editor/CustomViewControllerParts.h"
#include "model/HexColor.h"
#include "model/ThemeLocations.h"
#include "panels/GalleryViewController.h"
#include "panels/PreviewView.h"
#include "panels/PreviewViewController.h"
#include "picker/ColorPickerViewController.h"
#include "platform/colorwheel/BrightnessSlider.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Image.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/hosts/ScriptRunner.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/FrameSurface.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "preview/PreviewPicture.h"
#include "tests/support/Catalogue.h"
#include "tests/support/PixelSampling.h"
#include "tests/support/Printing.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/ViewSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

namespace {

using testsupport::centerOf;
using testsupport::near;
using testsupport::Pixel;
using tintwright::PreviewPage;

// The catalogue and the images are read from the source tree the build names, so the tests run on
// the shipped data and depend on its starting values.
const std::filesystem::path resources = std::filesystem::path(TW_SOURCE_DIR) / "resources";
// The first key names a colour element and the second an option element, so editing them opens the
// picker and a choice sheet respectively. The background must ship as opaque white, which the
// first test asserts before relying on it.
constexpr std::string_view listBackgroundKey = "conversation-list-background-color";
constexpr std::string_view contactPhotosKey = "show-contact-photos";

std::shared_ptr<ui::Image> decodePng(const std::string& bytes)
{
    auto picture = ui::Image::fromPngBytes(bytes);
    EXPECT_TRUE(picture) << "not a PNG";
    return picture;
}

// Channels are truncated, not rounded: 0.5 becomes 127. Callers therefore compare with a tolerance
// of 2. The colour's own alpha is ignored, because the result stands for a pixel of an opaque
// picture.
Pixel pixelOf(const ui::Color& color)
{
    return Pixel { int(color.red() * 255), int(color.green() * 255), int(color.blue() * 255), 255 };
}

// Each test runs the whole app in process and can look at one edit from three sides: the editor's
// record, the picture the script draws from the theme, and the preview window's own drawing. A
// colour still being picked must reach the pictures while the record stays as it was.
class LivePreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folders are static settings, so they are set before the delegate is built and
        // launched. The first one is this test's own temporary folder, which keeps tests apart.
        core::Paths::configure(root.path(), resources);
        ui::Image::setResourceFolder(resources);
        delegate = std::make_shared<tintwright::AppDelegate>(testsupport::catalogueRecords(resources / "initialDatasource.txt"));
        host = std::make_unique<ui::HeadlessHost>(delegate);
        host->launch();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(delegate->window()->rootViewController());
        editor = std::dynamic_pointer_cast<tintwright::CustomViewController>(navigation->topViewController());
        // A fatal failure here makes googletest skip the test body, so tests can use the editor
        // without checking it again. TearDown still runs.
        ASSERT_TRUE(editor);
    }

    void TearDown() override
    {
        host->wait(1);
        host->application().terminate();
        // The selected theme is static and outlives the fixture. Without this reset, a test that
        // opens another theme would leave it selected for the next one.
        tintwright::ThemeLocations::select(std::string(tintwright::ThemeLocations::defaultThemeName));
    }

    // Returns the editor's live element, not a copy, so reading it again after a tap shows what
    // the tap changed. An unknown key throws, which googletest reports as a failure of the test.
    tintwright::ThemeElement& record(std::string_view key)
    {
        auto found = std::find_if(editor->elements().begin(), editor->elements().end(),
            [&](const auto& element) { return element->key == key; });
        if (found == editor->elements().end())
            throw std::runtime_error("no record " + std::string(key));
        return **found;
    }

    // The script's `preview -`, decoded.
    std::shared_ptr<ui::Image> scriptPreview()
    {
        // With a dash as its target the command writes the PNG bytes to the runner's output
        // stream, so they can be decoded from memory without a file.
        std::ostringstream output;
        ui::ScriptRunner(*host, output).runLine("preview -");
        return decodePng(output.str());
    }

    // Where a part lies in the two-page picture (points), as the theme a save would write now draws it.
    static ui::Rect partFrame(const core::Value& theme, std::string_view name, PreviewPage page)
    {
        // Lays the theme out afresh and searches the resulting parts by name and page together.
        // The frame is in the coordinates of the two-page picture, where the list page lies one
        // page width to the right of the conversation page.
        tintwright::ThemePreview preview(theme);
        tintwright::PreviewPicture picture(preview, tintwright::ThemePreview::Pages::Both, 1);
        for (const auto& part : picture.parts()) {
            if (part.name == name && part.page == page)
                return part.frame;
        }
        throw std::runtime_error("no part " + std::string(name));
    }
    ui::Rect partFrame(std::string_view name, PreviewPage page) const
    {
        // The property list is read at the time of the call, so the frame matches the editor's
        // present state. A caller that changes the theme and needs the old place must take the
        // frame first.
        return partFrame(editor->propertyList(), name, page);
    }

    // A bare stretch of the list page's background, under the last conversation.
    Pixel listBackgroundPixel()
    {
        // No page offset is taken off here, because the script's picture holds both pages just as
        // the frame assumes. The screen's scale turns the point into a pixel of that picture.
        ui::Rect list = partFrame("list-background", PreviewPage::List);
        return testsupport::pixelAtPoint(*scriptPreview(), ui::Screen::mainScreen().scale(), list.midX(), list.maxY() - 10);
    }

    tintwright::ColorPickerViewController& picker()
    {
        // Throwing gives a closed picker a readable failure instead of a null dereference. Fetch
        // the picker again after closing and reopening it rather than keeping the reference.
        if (!editor->parts().colorPickerView())
            throw std::runtime_error("the picker is not open");
        return *editor->parts().colorPickerView();
    }

    void tapPickerButton(std::string_view title)
    {
        auto button = testsupport::findButton(*picker().view(), title);
        // A failed ASSERT returns from this helper only. The failure is recorded, but the calling
        // test goes on with its next line.
        ASSERT_TRUE(button) << title;
        host->tap(centerOf(button->windowFrame()));
    }

    // Slides the brightness knob to the slider's dark end.
    void darkenWithSlider()
    {
        // The drag has to start on the knob, so this expects a colour at or near full brightness,
        // such as the white start, whose knob sits at the right end. It stops 2 points short of
        // the left edge, so callers should expect a dark colour rather than exact black.
        ui::Rect slider = picker().brightnessSlider()->windowFrame();
        host->drag({ slider.maxX() - 8, slider.midY() }, { slider.minX() + 2, slider.midY() }, 0.25);
    }

    // A tap on the preview's window, at a point of its page, on the picture a window host last drew.
    void tapPreview(ui::Point point)
    {
        ui::Window& window = *delegate->previewWindow();
        // Draw first, then touch: a tap is matched against the parts as last drawn, so an outdated
        // picture could open the wrong element. The touches go straight to the preview's window
        // because the host's own tap is used for the editor's window. The layout afterwards gives
        // whatever opened its frames before a test reads them.
        previewPicture.update(window);
        window.touchDown(point);
        window.touchUp(point);
        host->layout();
    }

    PreviewPage shownPage()
    {
        auto controller = delegate->previewController();
        return controller->previewView()->page();
    }

    // Members are destroyed in reverse order, so the temporary folder goes last, after the host
    // and the app that may still use it.
    testsupport::TemporaryFolder root;
    std::shared_ptr<tintwright::AppDelegate> delegate;
    std::unique_ptr<ui::HeadlessHost> host;
    std::shared_ptr<tintwright::CustomViewController> editor;
    // One page at scale 1, so a point on the page and a pixel of this surface have the same
    // coordinates.
    ui::FrameSurface previewPicture { tintwright::previewPageSize, 1 };
};

TEST_F(LivePreviewTest, ThePickersColourShowsBeforeSelectCancelPutsItBackSelectKeepsIt)
{
    const Pixel white { 255, 255, 255, 255 };
    ASSERT_EQ(record(listBackgroundKey).color, "#FFFFFFFF");
    ASSERT_TRUE(near(listBackgroundPixel(), white, 2)) << listBackgroundPixel();

    ASSERT_TRUE(editor->editElementWithKey(listBackgroundKey));
    darkenWithSlider();
    ui::Color shown = *picker().color();
    // The colour must be clearly away from white, or the next check could pass on an unchanged
    // picture. Red below 0.2 gives a channel of at most 50, far from 255 given a tolerance of 2.
    ASSERT_LT(shown.red(), 0.2);
    // Shown, not chosen: the record still holds its colour.
    EXPECT_TRUE(near(listBackgroundPixel(), pixelOf(shown), 2)) << listBackgroundPixel();
    EXPECT_EQ(record(listBackgroundKey).color, "#FFFFFFFF");

    tapPickerButton("Cancel");
    EXPECT_TRUE(near(listBackgroundPixel(), white, 2)) << listBackgroundPixel();
    EXPECT_EQ(record(listBackgroundKey).color, "#FFFFFFFF");
    // The picker needs time to close. The same element is opened again only after this pause, and
    // the later check that the picker has gone also follows such a wait.
    host->wait(0.5);

    ASSERT_TRUE(editor->editElementWithKey(listBackgroundKey));
    darkenWithSlider();
    tapPickerButton("Select Color");
    host->wait(0.5);
    ASSERT_FALSE(editor->parts().colorPickerView());
    ASSERT_NE(record(listBackgroundKey).color, "#FFFFFFFF");
    // The expected pixel comes from the text stored in the record, not from the picker, so this
    // also proves that the preview follows the saved value once the picker is closed.
    ui::Color chosen = tintwright::HexColor::colorFromHexString(*record(listBackgroundKey).color);
    EXPECT_TRUE(near(listBackgroundPixel(), pixelOf(chosen), 2)) << listBackgroundPixel();
}

TEST_F(LivePreviewTest, ACodeTypedInTheHexFieldShowsBeforeItIsCommitted)
{
    const Pixel black { 0, 0, 0, 255 };
    ASSERT_TRUE(editor->editElementWithKey(listBackgroundKey));
    host->tap(centerOf(picker().hexTextField()->windowFrame()));
    // Clearing the field first makes the typed digits the whole code instead of an addition to the
    // starting one.
    host->key(ui::Key::SelectAll);
    host->key(ui::Key::Backspace);
    host->type("00");
    EXPECT_FALSE(near(listBackgroundPixel(), black, 2)) << "a code still being typed is not shown";
    // The third digit completes a short code: 000 reads as black, while 00 was not yet a colour.
    // The field is still being edited at this point, so nothing has been committed and the record
    // keeps its white.
    host->type("0");
    EXPECT_TRUE(picker().hexTextField()->isEditing());
    EXPECT_TRUE(near(listBackgroundPixel(), black, 2)) << listBackgroundPixel();
    EXPECT_EQ(record(listBackgroundKey).color, "#FFFFFFFF");
    tapPickerButton("Cancel");
    EXPECT_FALSE(near(listBackgroundPixel(), black, 2)) << listBackgroundPixel();
}

TEST_F(LivePreviewTest, AnOptionChosenChangesThePreview)
{
    // Measured while photos are still shown, so that the same point can be sampled before and
    // after they are hidden.
    ui::Rect photo = partFrame("contact-photo", PreviewPage::List);
    double scale = ui::Screen::mainScreen().scale();
    Pixel listBackground = listBackgroundPixel();
    Pixel before = testsupport::pixelAtPoint(*scriptPreview(), scale, photo.midX(), photo.midY());
    // The photo's pixel must differ from the background beforehand, otherwise the final comparison
    // would hold even if the option did nothing.
    ASSERT_FALSE(near(before, listBackground, 10)) << before;

    ASSERT_TRUE(editor->editElementWithKey(contactPhotosKey));
    // The sheet's buttons need a layout pass before their window frames can be used as tap
    // targets.
    host->layout();
    auto hide = testsupport::findButton(*delegate->window(), "Hide");
    ASSERT_TRUE(hide);
    host->tap(centerOf(hide->windowFrame()));
    ASSERT_EQ(record(contactPhotosKey).value, false);

    Pixel after = testsupport::pixelAtPoint(*scriptPreview(), scale, photo.midX(), photo.midY());
    EXPECT_TRUE(near(after, listBackground, 2)) << after;
}

TEST_F(LivePreviewTest, ATapOnAPartOpensItsElementScrolledIntoView)
{
    // The list page first, through the preview's own switch.
    auto listButton = testsupport::findButton(*delegate->previewWindow(), tintwright::PreviewViewController::listTitle);
    ASSERT_TRUE(listButton);
    tapPreview(centerOf(listButton->windowFrame()));
    ASSERT_EQ(shownPage(), PreviewPage::List);

    // The list page is drawn at the window's origin; the table starts at its top.
    ui::Rect background = partFrame("list-background", PreviewPage::List);
    // From picture to window coordinates: a part 20 points into the list page has x = page width +
    // 20 in the picture and x = 20 in the window, which shows one page at a time.
    background = background.offsetBy(-tintwright::previewPageSize.width, 0);
    // Ten points above the bottom is bare background below the conversations. Higher up, a smaller
    // part would take the tap.
    tapPreview({ background.midX(), background.maxY() - 10 });
    ASSERT_TRUE(editor->parts().colorPickerView());
    tintwright::ColorPickerViewController& opened = picker();
    auto element = tintwright::ThemeSections::elementAt(editor->sections(), opened.selectedSection(), opened.selectedRow());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->key, listBackgroundKey);
    // Its row was scrolled into view, between the bars.
    auto cell = editor->parts().tableView()->cellForRowAtIndexPath({ opened.selectedSection(), opened.selectedRow() });
    ASSERT_TRUE(cell);
    ui::Rect row = cell->windowFrame();
    // The section header's height counts towards the upper limit because a row underneath the
    // header would be covered even though it lies inside the table.
    EXPECT_GE(row.minY(), 20 + ui::TableView::sectionHeaderHeight);
    EXPECT_LE(row.maxY(), delegate->window()->bounds().height() - 50);

    // While the picker is open, the preview opens nothing else.
    ui::Rect photo = partFrame("contact-photo", PreviewPage::List).offsetBy(-tintwright::previewPageSize.width, 0);
    tapPreview(centerOf(photo));
    // Comparing addresses shows that the very same picker is still open, not a new one on the same
    // element.
    EXPECT_EQ(&picker(), &opened);
    tapPickerButton("Cancel");
    host->wait(0.5);

    // An option's part opens its choice sheet, titled with the element's name.
    tapPreview(centerOf(photo));
    // The sheet is looked for among the window's direct subviews. The dynamic_cast has already
    // matched the type, so the later static_cast needs no second check.
    auto sheet = std::find_if(delegate->window()->subviews().begin(), delegate->window()->subviews().end(),
        [](const auto& view) { return dynamic_cast<ui::ActionSheet*>(view.get()); });
    ASSERT_NE(sheet, delegate->window()->subviews().end());
    auto* actionSheet = static_cast<ui::ActionSheet*>(sheet->get());
    EXPECT_EQ(actionSheet->title(), record(contactPhotosKey).name);
}

// Parts nest: the send button lies on the typing bar, drawn before it is named. The smaller part is the
// one meant, and the bar itself still opens where the button is not.
TEST_F(LivePreviewTest, TheSmallestPartUnderATapIsTheOneOpened)
{
    // The conversation page sits at the left of the two-page picture, so its frames serve as
    // window coordinates without the shift the list page needs.
    ASSERT_EQ(shownPage(), PreviewPage::Conversation);
    ui::Rect button = partFrame("send-button", PreviewPage::Conversation);
    ui::Rect bar = partFrame("typing-bar", PreviewPage::Conversation);
    // The button's centre must lie inside the bar, so that both parts are under the first tap and
    // the choice between them is really tested.
    ASSERT_TRUE(bar.contains({ button.midX(), button.midY() }));
    struct Case {
        const char* label;
        ui::Point point;
        std::string_view key;
    } cases[] = {
        { "the send button", { button.midX(), button.midY() }, "send-button-color" },
        { "the typing bar beside it", { bar.minX() + 10, bar.midY() }, "entry-bar-color" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        tapPreview(testCase.point);
        ASSERT_TRUE(editor->parts().colorPickerView());
        auto element = tintwright::ThemeSections::elementAt(editor->sections(), picker().selectedSection(), picker().selectedRow());
        ASSERT_TRUE(element);
        EXPECT_EQ(element->key, testCase.key);
        // The preview opens nothing while a picker is up, so each case has to close its own before
        // the next tap.
        tapPickerButton("Cancel");
        host->wait(0.5);
    }
}

TEST_F(LivePreviewTest, AThemeDroppedOntoTheWindowShowsInThePreviewOnceOpened)
{
    auto shared = root / "shared" / "Tintwright";
    std::filesystem::create_directories(shared);
    // The shared theme holds just this one key, with a colour that differs from the catalogue's
    // white.
    ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(shared / "Info.plist", core::Value { { std::string(listBackgroundKey), "#203040FF" } })));
    delegate->openFile(host->application(), shared);
    // Dropping a theme does not yet change the editor. The record takes the new colour only when
    // the gallery opens the theme, as the next two lines check.
    ASSERT_NE(record(listBackgroundKey).color, "#203040FF");
    delegate->gallery()->openTheme();
    ASSERT_EQ(record(listBackgroundKey).color, "#203040FF");
    EXPECT_TRUE(near(listBackgroundPixel(), Pixel { 0x20, 0x30, 0x40, 255 }, 2)) << listBackgroundPixel();
}

TEST_F(LivePreviewTest, ThePreviewRedrawsOnlyWhenWhatItShowsChanged)
{
    ui::Window& window = *delegate->previewWindow();
    // Clears the damage left by launching, so that the later checks see only what the steps below
    // cause.
    window.takeDamage();

    // Opened on its own colour and cancelled: the theme shown never changed.
    ASSERT_TRUE(editor->editElementWithKey(listBackgroundKey));
    tapPickerButton("Cancel");
    host->wait(0.5);
    EXPECT_FALSE(window.needsDisplay());

    // The same colour chosen again, and a save: nothing to redraw either.
    ASSERT_TRUE(editor->editElementWithKey(listBackgroundKey));
    tapPickerButton("Select Color");
    host->wait(0.5);
    editor->save();
    host->wait(1);
    // The save puts up an alert, which is dismissed so that the next element can be edited.
    auto ok = testsupport::findButton(*delegate->window(), "OK");
    ASSERT_TRUE(ok);
    host->tap(centerOf(ok->windowFrame()));
    host->wait(0.5);
    EXPECT_FALSE(window.needsDisplay());

    ASSERT_TRUE(editor->editElementWithKey(listBackgroundKey));
    // The counterpart to the two checks above: a preset merely shown in the picker, without being
    // selected, is enough to mark the window. It also proves that the flag can become true in this
    // setup.
    tapPickerButton("Red");
    EXPECT_TRUE(window.needsDisplay());
}

// The editor's window and its dump and screenshot are the same without a preview beside it.
class EditorAlone : public ui::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(ui::Application&) override
    {
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setBackgroundColor(ui::Color::whiteColor());
        window->makeKeyAndVisible();
        window->setRootViewController(ui::NavigationController::initWithRootViewController(
            tintwright::CustomViewController::initFromAppDelegate(testsupport::catalogueRecords(resources / "initialDatasource.txt"))));
        return true;
    }
    std::shared_ptr<ui::Window> window;
};

TEST(LivePreviewBeside, TheEditorsDumpAndScreenshotAreUnchanged)
{
    testsupport::TemporaryFolder root;
    core::Paths::configure(root.path(), resources);
    ui::Image::setResourceFolder(resources);
    // Each session owns its host and ends it before returning, so the two apps never run at once.
    // The dump and screenshot are taken before terminating, while the windows are still in the
    // state the script left.
    auto session = [](std::shared_ptr<ui::ApplicationDelegate> delegate) {
        ui::HeadlessHost host(std::move(delegate));
        host.launch();
        std::ostringstream output;
        ui::ScriptRunner runner(host, output);
        for (const char* line : { "tap 160 95", "wait 0.5", "tap 130 500" })
            runner.runLine(line);
        std::ostringstream screenshot;
        host.screenshot(screenshot);
        std::pair result { host.dump(), screenshot.str() };
        host.wait(1);
        host.application().terminate();
        return result;
    };
    auto alone = session(std::make_shared<EditorAlone>());
    auto withPreview = session(std::make_shared<tintwright::AppDelegate>(testsupport::catalogueRecords(resources / "initialDatasource.txt")));
    EXPECT_EQ(withPreview.first, alone.first);
    // Compared through a boolean so that a failure prints this message rather than the raw PNG
    // bytes of both pictures.
    EXPECT_TRUE(withPreview.second == alone.second) << "the screenshots differ";
}

}

namespace {

TEST_F(LivePreviewTest, TheVisionSwitchDrawsThePageAndTheScriptsPreviewAsThatVisionSees)
{
    // The button is found by its starting title and the pointer is then kept, since every tap
    // changes the title and a second search for "Normal" would fail.
    auto switchButton = testsupport::findButton(*delegate->previewWindow(), "Normal");
    ASSERT_TRUE(switchButton);
    // The sent SMS balloon, green for normal vision.
    ui::Rect balloon = partFrame("sent-sms-balloon", PreviewPage::Conversation);
    auto balloonPixel = [&] {
        // The window is drawn again before each sample, otherwise the pixel would still be the one
        // from before the tap.
        previewPicture.update(*delegate->previewWindow());
        return testsupport::pixelAtPoint(previewPicture, 1, balloon.midX(), balloon.minY() + 4);
    };
    Pixel normal = balloonPixel();
    // Green has to lead red by more than 40 here, or the later check for grey would prove nothing.
    EXPECT_GT(normal.green, normal.red + 40) << normal;

    // Normal, Protanopia, Deuteranopia, Tritanopia, Achromatopsia, then Normal again.
    std::vector<std::string> titles;
    for (int i = 0; i < 4; ++i) {
        tapPreview(centerOf(switchButton->windowFrame()));
        titles.push_back(switchButton->currentTitle());
    }
    EXPECT_EQ(titles, (std::vector<std::string> { "Protanopia", "Deuteranopia", "Tritanopia", "Achromatopsia" }));
    // No hue left, on the window's page and in the script's picture; the editor's own window is untouched.
    Pixel grey = balloonPixel();
    // Equal red, green and blue within 2 steps means grey, which is what the fourth setting must
    // leave of the green balloon.
    EXPECT_NEAR(grey.red, grey.green, 2) << grey;
    EXPECT_NEAR(grey.green, grey.blue, 2) << grey;
    auto picture = scriptPreview();
    Pixel scripted = testsupport::pixelAtPoint(*picture, ui::Screen::mainScreen().scale(), balloon.midX(), balloon.minY() + 4);
    EXPECT_NEAR(scripted.red, scripted.green, 2) << scripted;
    EXPECT_NEAR(scripted.green, scripted.blue, 2) << scripted;

    // The fifth tap wraps round to the start. Getting the first pixel back shows that the vision
    // setting changes only the drawing and leaves the theme's colours alone.
    tapPreview(centerOf(switchButton->windowFrame()));
    EXPECT_EQ(switchButton->currentTitle(), "Normal");
    EXPECT_TRUE(near(balloonPixel(), normal, 2));
}

}
