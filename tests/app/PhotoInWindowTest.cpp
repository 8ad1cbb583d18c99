// The photo behind the conversation in the window, in the in-process headless host: dropped onto the
// window, panned, zoomed, reset, dimmed and blurred on the preview, written by the editor's save and shown
// placed the same way at the next start; "Photo…" asks the desktop's file chooser, and says to drop the
// file where none answers; its swatches make a whole theme at a click, undone as one step; a photo not
// yet saved marks the window's title and makes closing ask.

#include "app/AppDelegate.h"
#include "app/CloseQuestion.h"
#include "app/DesktopSession.h"
#include "editor/CustomViewControllerParts.h"
#include "panels/BackgroundSession.h"
#include "panels/LivePreview.h"
#include "model/ThemeLocations.h"
#include "panels/GalleryViewController.h"
#include "panels/PhotoSlider.h"
#include "panels/PhotoSwatches.h"
#include "panels/PreviewViewController.h"
#include "photo/PhotoPlacement.h"
#include "photo/PhotoReader.h"
#include "platform/core/Paths.h"
#include "platform/graphics/ColorHexText.h"
#include "platform/graphics/Image.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/photo/PhotoTools.h"
#include "tests/support/Catalogue.h"
#include "tests/support/Program.h"
#include "tests/support/Succeeded.h"
#include "tests/support/ViewSearch.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace photo_test;
using tintwright::PhotoSlider;
using tintwright::PhotoSwatches;
using tintwright::PreviewViewController;

const fs::path resources = fs::path(TW_SOURCE_DIR) / "resources";

// Every view of the class under the view, depth first in back-to-front order.
template<typename Kind>
std::vector<std::shared_ptr<Kind>> viewsOfClass(ui::View& view)
{
    std::vector<std::shared_ptr<Kind>> found;
    for (const auto& child : view.subviews()) {
        if (auto match = std::dynamic_pointer_cast<Kind>(child))
            found.push_back(match);
        for (auto& deeper : viewsOfClass<Kind>(*child))
            found.push_back(std::move(deeper));
    }
    return found;
}

class PhotoInWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        core::Paths::configure(workshop / "device", resources);
        ui::Image::setResourceFolder(resources);
        workshop.quarters();
        launch();
    }

    void TearDown() override
    {
        quit();
        tintwright::ThemeLocations::select(std::string(tintwright::ThemeLocations::defaultThemeName));
    }

    void launch()
    {
        delegate = std::make_shared<tintwright::AppDelegate>(testsupport::catalogueRecords(resources / "initialDatasource.txt"));
        host = std::make_unique<ui::HeadlessHost>(delegate);
        host->launch();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(delegate->window()->rootViewController());
        editor = std::dynamic_pointer_cast<tintwright::CustomViewController>(navigation->topViewController());
    }

    void quit()
    {
        if (!host)
            return;
        host->wait(1);
        host->application().terminate();
        host.reset();
        editor.reset();
        delegate.reset();
    }

    PreviewViewController& preview()
    {
        return *delegate->previewController();
    }
    ui::Window& previewWindow() { return *delegate->previewWindow(); }

    // The conversation page as the preview draws it now, at a point of the page.
    Rgb previewAt(double x, double y)
    {
        std::ostringstream png;
        EXPECT_TRUE(delegate->writePreviewPng(host->application(), png, ""));
        auto picture = ui::Image::fromPngBytes(png.str());
        if (!picture) {
            ADD_FAILURE() << "the preview is not a PNG";
            return {};
        }
        double scale = picture->pixelHeight() / tintwright::previewPageSize.height;
        return pixelOf(*picture, static_cast<int>(x * scale), static_cast<int>(y * scale));
    }

    void drag(ui::Point from, ui::Point to)
    {
        previewWindow().touchDown(from);
        for (int step = 1; step <= 4; ++step)
            previewWindow().touchMoved({ from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4 });
        previewWindow().touchUp(to);
        host->layout();
    }
    void tap(ui::Point point)
    {
        previewWindow().touchDown(point);
        previewWindow().touchUp(point);
        host->layout();
    }

    std::shared_ptr<ui::AlertView> alert() const { return testsupport::topmost<ui::AlertView>(*delegate->window()); }

    fs::path savedCopyFolder() const { return workshop / "device/var/mobile/Documents/Tintwright"; }
    fs::path listBackground() const { return workshop / "device/var/mobile/Library/biteThemes/Tintwright/ListBackground@2x.jpg"; }

    void save()
    {
        editor->save();
        host->wait(1);
        if (auto saved = alert())
            saved->cancel();
        host->wait(0.5);
    }

    Workshop workshop;
    std::shared_ptr<tintwright::AppDelegate> delegate;
    std::unique_ptr<ui::HeadlessHost> host;
    std::shared_ptr<tintwright::CustomViewController> editor;
};

// The 80 x 60 quarters photo is wider than the screen: just covering it, the screen shows its middle,
// red and green above, blue and white below, 9.47 points to a pixel.
TEST_F(PhotoInWindowTest, ADroppedPhotoIsPlacedOnThePreviewAndSavedWithTheTheme)
{
    auto before = testsupport::readBytes(listBackground());
    delegate->openFile(host->application(), workshop / "quarters.png");
    host->layout();
    // Points clear of the balloons.
    EXPECT_PRED3(near, previewAt(40, 135), red, 4);
    EXPECT_PRED3(near, previewAt(200, 135), green, 4);
    EXPECT_PRED3(near, previewAt(40, 420), blue, 4);
    EXPECT_PRED3(near, previewAt(300, 420), white, 4);
    EXPECT_FALSE(fs::exists(savedCopyFolder() / "Background.json")) << "nothing written before a save";

    // The photo follows a drag: 100 points to the right brings the red quarter under x = 200.
    drag({ 160, 300 }, { 260, 300 });
    EXPECT_PRED3(near, previewAt(200, 135), red, 4);
    EXPECT_FALSE(editor->parts().colorPickerView()) << "a drag opens nothing";

    // A notch of the wheel towards the screen zooms in by a tenth, a double tap puts it back.
    previewWindow().wheel({ 160, 300 }, -40);
    host->layout();
    auto sliders = viewsOfClass<PhotoSlider>(previewWindow());
    ASSERT_EQ(sliders.size(), 2u);
    auto& dim = *sliders[0];
    ui::Rect dimFrame = dim.windowFrame();
    drag({ dimFrame.minX() + PhotoSlider::labelWidth + 7, dimFrame.midY() }, { dimFrame.maxX(), dimFrame.midY() });
    EXPECT_DOUBLE_EQ(dim.value(), 0.8);
    EXPECT_PRED3(near, previewAt(200, 135), (Rgb { 51, 0, 0 }), 4) << "red under a veil of 80 %";

    save();
    auto placed = tintwright::PhotoReader::read(testsupport::readBytes(listBackground()));
    ASSERT_TRUE(testsupport::succeeded(placed));
    EXPECT_NE(testsupport::readBytes(listBackground()), before);
    EXPECT_PRED3(near, pixelOf(**placed, 0.75, 0.3), (Rgb { 51, 0, 0 }), 6);
    auto kept = core::Value::parse(testsupport::readBytes(savedCopyFolder() / "Background.json"));
    EXPECT_DOUBLE_EQ(kept["zoom"].get<double>(), 1.1);
    EXPECT_DOUBLE_EQ(kept["dim"].get<double>(), 0.8);

    // The next start shows the same placement.
    Rgb shown = previewAt(200, 135);
    quit();
    launch();
    EXPECT_PRED3(near, previewAt(200, 135), shown, 2);
    auto restarted = viewsOfClass<PhotoSlider>(previewWindow());
    ASSERT_EQ(restarted.size(), 2u);
    EXPECT_DOUBLE_EQ(restarted[0]->value(), 0.8);

    // A double tap puts the zoom and focus back, the veil stays.
    tap({ 160, 300 });
    tap({ 160, 300 });
    editor->cancelChoice();
    host->wait(0.5);
    EXPECT_PRED3(near, previewAt(200, 135), (Rgb { 0, 51, 0 }), 4) << "green again, under the veil";
}

// A dropped file that only looks like a photo is refused with an alert, and the preview keeps its colour.
TEST_F(PhotoInWindowTest, ThePhotosSlidersTakeTheKeyboardFocusAndItsArrows)
{
    delegate->openFile(host->application(), workshop / "quarters.png");
    host->layout();
    auto sliders = viewsOfClass<PhotoSlider>(previewWindow());
    ASSERT_EQ(sliders.size(), 2u);
    auto& dim = *sliders[0];
    // Tab on from the editor into the preview's window, until the veil's slider has the focus.
    for (int press = 0; press < 200 && !dim.isFirstResponder(); ++press)
        host->key(ui::Key::Tab);
    ASSERT_TRUE(dim.isFirstResponder());
    EXPECT_TRUE(dim.showsFocusRing());
    double start = dim.value();
    host->key(ui::KeyPress(ui::Key::Right, true));
    host->key(ui::Key::Right);
    host->key(ui::Key::Right);
    host->key(ui::Key::Left);
    EXPECT_NEAR(dim.value(), start + 0.11 * tintwright::PhotoPlacement::maximumDim, 1e-9);
    Rgb veiled = previewAt(40, 135);
    EXPECT_LT(veiled.red, 255) << "the veil follows the keys as it follows a drag";
    EXPECT_GT(veiled.red, 0);
}

TEST_F(PhotoInWindowTest, ADamagedPhotoIsRefusedWithAnAlert)
{
    std::string png = workshop.bytes("quarters.png");
    workshop.write("cut.png", png.substr(0, png.size() / 2));
    Rgb colour = previewAt(160, 300);
    delegate->openFile(host->application(), workshop / "cut.png");
    host->layout();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), PreviewViewController::photoNotUsedTitle);
    EXPECT_EQ(shown->message(), "cut.png: PNG: the file is cut short");
    EXPECT_PRED3(near, previewAt(160, 300), colour, 0);
    auto sliders = viewsOfClass<PhotoSlider>(previewWindow());
    ASSERT_FALSE(sliders.empty());
    EXPECT_TRUE(sliders[0]->superview()->isHidden()) << "no sliders without a photo";
}

// "Photo…" asks the portal on the session bus; where no bus or no portal answers, it says to drop the
// photo instead. The bus is a real one the test starts, on which no portal runs.
TEST_F(PhotoInWindowTest, PhotoButtonSaysToDropTheFileWhereNoPortalAnswers)
{
    auto button = testsupport::findButton(previewWindow(), PreviewViewController::photoTitle);
    ASSERT_TRUE(button);
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string kept = address ? address : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    tap(testsupport::centerOf(button->windowFrame()));
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), PreviewViewController::noPortalTitle);
    EXPECT_EQ(shown->message(), PreviewViewController::noPortalMessage);
    shown->cancel();
    host->wait(0.5);

    fs::path socket = workshop / "bus";
    testsupport::Program bus({ "dbus-daemon", "--session", "--nofork", "--address=unix:path=" + socket.string() });
    for (int tries = 0; tries < 200 && !fs::exists(socket); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(socket));
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket.string()).c_str(), 1);
    tap(testsupport::centerOf(button->windowFrame()));
    for (int tries = 0; tries < 200 && !alert(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        host->wait(0.05);
    }
    shown = alert();
    if (kept.empty())
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
    ASSERT_TRUE(shown) << "the bus's answer never came";
    EXPECT_EQ(shown->title(), PreviewViewController::noPortalTitle);
}

// A shared theme dropped onto the window brings its photo, which the preview shows at once.
TEST_F(PhotoInWindowTest, AThemeDroppedWithAPhotoShowsItBehindTheConversationOnceOpened)
{
    fs::path shared = workshop / "Shared";
    fs::create_directories(shared);
    testsupport::writeBytes(shared / "Info.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict/></plist>\n");
    workshop.run("convert -size 1280x2272 xc:'#C02040' -fill '#2040C0' -draw 'rectangle 0,1136 1280,2272' ppm:- | cjpeg > Shared/ListBackground@2x.jpg");
    delegate->openFile(host->application(), shared);
    delegate->gallery()->openTheme();
    host->layout();
    EXPECT_PRED3(near, previewAt(40, 135), (Rgb { 0xC0, 0x20, 0x40 }), 6);
    EXPECT_PRED3(near, previewAt(40, 420), (Rgb { 0x20, 0x40, 0xC0 }), 6);
}


ui::Point swatchCentre(const PhotoSwatches& row, size_t index)
{
    ui::Rect frame = row.swatchFrame(index);
    return { row.windowFrame().minX() + frame.midX(), row.windowFrame().minY() + frame.midY() };
}

// Every record's colour and option, by key, to compare the whole theme before and after.
std::map<std::string, std::string> choicesOf(const tintwright::CustomViewController& editor)
{
    std::map<std::string, std::string> choices;
    for (const auto& record : editor.elements())
        choices[record->key] = record->color.value_or("(none)") + " " + record->value.dump();
    return choices;
}

// The 80 x 60 quarters photo has four colours, each a quarter of it: the swatches are those four. A click
// on one makes the whole theme from it, its sent balloon exactly that colour, with the veil the
// timestamps need over the photo; one undo puts every colour and the veil back, one redo brings them again.
TEST_F(PhotoInWindowTest, ASwatchClickMakesTheThemeFromItsColourAsOneUndoableStep)
{
    auto swatches = viewsOfClass<PhotoSwatches>(previewWindow());
    ASSERT_EQ(swatches.size(), 1u);
    PhotoSwatches& row = *swatches[0];
    delegate->openFile(host->application(), workshop / "quarters.png");
    host->layout();
    ASSERT_FALSE(row.superview()->isHidden());
    std::set<std::string> shown;
    for (const auto& color : row.colors())
        shown.insert(ui::hexTextForColor(color));
    EXPECT_EQ(shown, (std::set<std::string> { "#FF0000FF", "#00FF00FF", "#0000FFFF", "#FFFFFFFF" }));
    auto sliders = viewsOfClass<PhotoSlider>(previewWindow());
    ASSERT_EQ(sliders.size(), 2u);

    auto before = choicesOf(*editor);
    auto index = static_cast<size_t>(std::find(row.colors().begin(), row.colors().end(), ui::Color(0, 0, 1, 1)) - row.colors().begin());
    ASSERT_LT(index, row.colors().size());
    tap(swatchCentre(row, index));
    auto after = choicesOf(*editor);
    auto& livePreview = *delegate->livePreview();
    EXPECT_EQ(after.at("green-balloon-colors_1").substr(0, 9), "#0000FFFF") << "the seed is the sent balloon";
    size_t changed = 0;
    for (const auto& [key, choice] : after)
        changed += choice != before.at(key);
    EXPECT_GT(changed, 5u) << "a whole theme, not one colour";
    double dim = sliders[0]->value();
    EXPECT_GT(dim, 0) << "no timestamp reads over both a white and a blue quarter unveiled";
    EXPECT_DOUBLE_EQ(dim, livePreview.background()->placement().dim);
    for (const auto& pair : livePreview.preview().pairs())
        EXPECT_TRUE(pair.passes()) << pair.part << " at " << pair.ratio;
    bool anyOnPhoto = std::any_of(livePreview.preview().pairs().begin(), livePreview.preview().pairs().end(),
        [](const auto& pair) { return pair.onPhoto; });
    EXPECT_TRUE(anyOnPhoto) << "the timestamps are checked over the photo";

    host->shortcut(ui::Shortcut::Undo);
    EXPECT_EQ(choicesOf(*editor), before);
    EXPECT_DOUBLE_EQ(livePreview.background()->placement().dim, 0);
    EXPECT_DOUBLE_EQ(sliders[0]->value(), 0);
    EXPECT_FALSE(delegate->desktopSession()->history().canUndo()) << "one step";
    host->shortcut(ui::Shortcut::Redo);
    EXPECT_EQ(choicesOf(*editor), after);
    EXPECT_DOUBLE_EQ(livePreview.background()->placement().dim, dim);

    // By keyboard: Tab to the swatches, Right to the next, Return chooses it.
    for (int press = 0; press < 200 && !row.isFirstResponder(); ++press)
        host->key(ui::Key::Tab);
    ASSERT_TRUE(row.isFirstResponder());
    host->key(ui::Key::Right);
    host->key(ui::Key::Return);
    EXPECT_EQ(choicesOf(*editor).at("green-balloon-colors_1").substr(0, 9), ui::hexTextForColor(row.colors()[1]));
}

// A swatch does nothing while the picker is open over the editor: its choice is the user's to finish.
TEST_F(PhotoInWindowTest, ASwatchClickWaitsForThePickerToClose)
{
    delegate->openFile(host->application(), workshop / "quarters.png");
    host->layout();
    auto& row = *viewsOfClass<PhotoSwatches>(previewWindow()).at(0);
    ASSERT_TRUE(editor->editElementWithKey("green-balloon-colors_1"));
    host->wait(0.5);
    auto before = choicesOf(*editor);
    tap(swatchCentre(row, 0));
    EXPECT_EQ(choicesOf(*editor), before);
    EXPECT_FALSE(delegate->desktopSession()->history().canUndo());
}

// A photo not yet saved is a change like any choice: the title is marked and closing asks; once saved,
// or put back as it was kept, neither.
TEST_F(PhotoInWindowTest, AnUnsavedPhotoMarksTheTitleAndMakesClosingAsk)
{
    auto& title = *delegate->window();
    // Asked as the window's close button asks; the question's Cancel keeps the window.
    auto closeAsks = [&] {
        bool closes = delegate->applicationShouldClose(host->application());
        auto question = alert();
        bool asks = question && question->title() == tintwright::CloseQuestion::title;
        if (question)
            question->cancel();
        host->wait(0.5);
        EXPECT_NE(closes, asks);
        return asks;
    };
    EXPECT_EQ(title.title(), "Tintwright");
    EXPECT_FALSE(closeAsks());
    delegate->openFile(host->application(), workshop / "quarters.png");
    host->layout();
    EXPECT_EQ(title.title(), "*Tintwright");
    EXPECT_TRUE(closeAsks());
    save();
    EXPECT_EQ(title.title(), "Tintwright");
    EXPECT_FALSE(closeAsks());

    auto& dim = *viewsOfClass<PhotoSlider>(previewWindow()).at(0);
    for (int press = 0; press < 200 && !dim.isFirstResponder(); ++press)
        host->key(ui::Key::Tab);
    ASSERT_TRUE(dim.isFirstResponder());
    host->key(ui::Key::Right);
    EXPECT_EQ(title.title(), "*Tintwright") << "a placement changed";
    EXPECT_TRUE(closeAsks());
    host->key(ui::Key::Left);
    EXPECT_EQ(title.title(), "Tintwright") << "the placement kept, again";
    EXPECT_FALSE(closeAsks());
}

}
