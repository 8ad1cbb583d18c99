// The panels beside the preview, in the in-process headless host: a click on a badge opens the fix panel on
// its text (and so does Shift+Return on its part, by keyboard alone), "Apply" makes a fix as one choice that
// Ctrl+Z takes back, "Fix All" makes the theme pass `check`; the "Generate" panel opens the picker on the
// seed, the preview following the drag with the whole generated theme until Cancel, and "Apply" makes the theme in one step. The script's `preview --vision`.

#include "app/AppDelegate.h"
#include "editor/CustomViewControllerParts.h"
#include "model/HexColor.h"
#include "model/ThemeSections.h"
#include "panels/BackgroundSession.h"
#include "panels/FixOfferRow.h"
#include "panels/FixPanel.h"
#include "panels/GeneratePanel.h"
#include "panels/LivePreview.h"
#include "panels/PhotoSlider.h"
#include "panels/PreviewView.h"
#include "panels/PreviewViewController.h"
#include "picker/ColorPickerViewController.h"
#include "platform/colorwheel/BrightnessSlider.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Image.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/hosts/ScriptRunner.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/FrameSurface.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "preview/GeneratedTheme.h"
#include "preview/PageCanvas.h"
#include "preview/PreviewPicture.h"
#include "preview/ThemeDistinctions.h"
#include "tests/photo/PhotoTools.h"
#include "tests/support/Catalogue.h"
#include "tests/support/PixelSampling.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/ViewSearch.h"

#include <fmt/format.h>
#include <gtest/gtest.h>


#include <algorithm>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testsupport::centerOf;
using testsupport::Pixel;
using tintwright::PreviewPage;

// Taken from the source tree through a path compiled in, so the tests read the real catalogue
// while what the program saves goes to each test's own temporary folder.
const fs::path resources = fs::path(TW_SOURCE_DIR) / "resources";

// The colours the catalogue shipped before its defaults were made to pass: seven of the nine texts and a
// distinction fail on them.
const std::map<std::string, std::string> oldShippedColours {
    { "green-balloon-colors_1", "#5FD36BFF" },
    { "green-balloon-colors_2", "#2FB047FF" },
    { "blue-balloon-colors_1", "#4DA6FFFF" },
    { "blue-balloon-colors_2", "#1A7CF0FF" },
    { "balloon-link-color", "#0A5FC4FF" },
    { "timestamp-text-color", "#8E8E93FF" },
    { "send-button-color", "#1A7CF0FF" },
    { "unread-indicator-image", "#1A7CF0FF" },
    { "message-preview-color", "#7C7C82FF" },
    { "conversation-date-color", "#9A9AA0FF" },
};

using Surface = std::shared_ptr<ui::Image>;

// EXPECT, not ASSERT, because gtest's fatal macros only compile in functions returning void. Bytes
// that don't decode are recorded as a failure and the empty pointer is still returned.
Surface decodePng(const std::string& bytes)
{
    Surface picture = ui::Image::fromPngBytes(bytes);
    EXPECT_TRUE(picture) << "not a PNG";
    return picture;
}

// Scales channels of 0 to 1 up to 255 by truncation, so 0.5 gives 127, and sets alpha to 255
// whatever the colour's own alpha is. Compare the result with a tolerance, not exactly.
Pixel pixelOf(const ui::Color& color)
{
    return Pixel { int(color.red() * 255), int(color.green() * 255), int(color.blue() * 255), 255 };
}

// Holds one program per test. SetUp only sets the paths; the test body must call launch() before
// any helper that reaches the delegate, the host or the editor, as these are null until then.
class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::Paths::configure(root.path(), resources);
        ui::Image::setResourceFolder(resources);
    }

    void TearDown() override
    {
        // The host is still null when a test never launched, or when launch() stopped at its
        // assertion on writing the saved copy.
        if (!host)
            return;
        host->wait(1);
        host->application().terminate();
    }

    // Starts the program on a saved copy holding these colours over the catalogue's.
    void launch(const std::map<std::string, std::string>& saved = {})
    {
        // Without colours no file is written and the program starts on the catalogue's own.
        // Otherwise the file holds only the keys given.
        if (!saved.empty()) {
            core::Value theme = core::Value::object();
            for (const auto& [key, colour] : saved)
                theme[key] = colour;
            fs::path copy = root / "var/mobile/Documents/Tintwright/Info.plist";
            fs::create_directories(copy.parent_path());
            // A fatal failure here leaves launch() alone, not the test that called it, and it
            // comes before the host is made.
            ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(copy, theme)));
        }
        // The saved copy has to be on disk before this point, since the program picks it up as it
        // starts. The window and its controllers are looked up only after the host's launch().
        delegate = std::make_shared<tintwright::AppDelegate>(testsupport::catalogueRecords(resources / "initialDatasource.txt"));
        host = std::make_unique<ui::HeadlessHost>(delegate);
        host->launch();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(delegate->window()->rootViewController());
        editor = std::dynamic_pointer_cast<tintwright::CustomViewController>(navigation->topViewController());
        ASSERT_TRUE(editor);
    }

    tintwright::PreviewViewController& pane()
    {
        return *delegate->previewController();
    }
    tintwright::FixPanel& fixPanel() { return *pane().fixPanel(); }
    tintwright::GeneratePanel& generatePanel() { return *pane().generatePanel(); }

    // Empty for a record that has no colour, but an unknown key throws, so a misspelt key fails
    // the test instead of passing for an unset colour.
    std::optional<std::string> colour(std::string_view key)
    {
        for (const auto& record : editor->elements()) {
            if (record->key == key)
                return record->color;
        }
        throw std::runtime_error("no record " + std::string(key));
    }
    // A copy by value, which later edits don't touch. Records without a colour are left out, so
    // comparing two of these maps also catches a colour that appeared or vanished, not just one
    // that changed.
    std::map<std::string, std::string> colours()
    {
        std::map<std::string, std::string> all;
        for (const auto& record : editor->elements()) {
            if (record->color)
                all[record->key] = *record->color;
        }
        return all;
    }
    core::Value theme() const { return editor->propertyList(); }

    // What fails on the theme the editor holds, as `check` judges it.
    static std::vector<std::string> failing(const core::Value& propertyList)
    {
        // Names come in order, texts first and then distinctions, and duplicates are kept, which
        // is why the tests count a name. Only the property list is judged: a photo behind the page
        // plays no part here.
        std::vector<std::string> failed;
        auto preview = tintwright::PreviewTheme::fromPropertyList(propertyList);
        for (const auto& pair : tintwright::TextPairs::of(preview)) {
            if (!pair.passes())
                failed.push_back(std::string(pair.part));
        }
        for (const auto& distinction : tintwright::ThemeDistinctions::of(preview)) {
            // A distinction concerns two parts but is listed under its second one only.
            if (!distinction.passes())
                failed.push_back(std::string(distinction.secondPart));
        }
        return failed;
    }

    // The real `tintwright check` on the theme the editor holds now.
    int checkStatus()
    {
        // Writes the editor's theme as it stands in memory to a separate file, so the child
        // process judges the current edits and not the copy the program saved. The tests expect 0
        // when everything passes and 1 when something fails.
        fs::path file = root / "checked" / "Info.plist";
        fs::create_directories(file.parent_path());
        EXPECT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(file, theme())));
        // The device root is a folder these tests never create, which keeps the child process away
        // from the theme saved under this test's root.
        auto outcome = testsupport::runShellCommand(
            fmt::format("'{}' check --theme '{}' --device-root '{}'", TW_PROGRAM, file.string(), (root / "unused").string()),
            root.path());
        return outcome.status;
    }

    // A tap on the preview's window (page and panels), on the picture a window host last drew.
    void tapPane(ui::Point point)
    {
        // The window is drawn before the touch, and down and up land on the same point so that it
        // is a tap and not a drag. The layout afterwards lets the next lookup of frames or rows
        // see what the tap changed.
        ui::Window& window = *delegate->previewWindow();
        panePicture.update(window);
        window.touchDown(point);
        window.touchUp(point);
        host->layout();
    }
    // The tap goes to the window at the button's centre, not to the button directly, so the button
    // has to be laid out and reachable there.
    void tapButton(ui::Button& button) { tapPane(centerOf(button.windowFrame())); }

    // Where a part lies on the conversation page as the theme the editor holds draws it.
    ui::Rect partFrame(std::string_view name)
    {
        // Builds its own picture at scale 1 on each call, so the frame matches the colours held
        // now. Callers use it unconverted as a window point, which relies on the page being drawn
        // unscaled at the pane's origin. The first part of that name wins.
        tintwright::ThemePreview preview(theme());
        tintwright::PreviewPicture picture(preview, tintwright::ThemePreview::Pages::Conversation, 1);
        for (const auto& part : picture.parts()) {
            if (part.name == name)
                return part.frame;
        }
        throw std::runtime_error("no part " + std::string(name));
    }
    // The badge's place is worked out from the part's frame alone, so this taps the same spot
    // whether or not a badge is showing there.
    void tapBadgeOf(std::string_view part) { tapPane(centerOf(tintwright::PageCanvas::badgeFrame(partFrame(part)))); }

    // Rows can stay in the panel while hidden, so only the visible ones count as offers. They come
    // in subview order, which makes front() the first offer.
    std::vector<std::shared_ptr<tintwright::FixOfferRow>> shownOffers()
    {
        std::vector<std::shared_ptr<tintwright::FixOfferRow>> rows;
        for (const auto& view : fixPanel().subviews()) {
            if (auto row = std::dynamic_pointer_cast<tintwright::FixOfferRow>(view); row && !row->isHidden())
                rows.push_back(row);
        }
        return rows;
    }
    // Joins the labels directly in the panel, one to a line. Texts inside the offer rows are not
    // included, and a hidden label would be.
    std::string panelTexts()
    {
        std::string texts;
        for (const auto& view : fixPanel().subviews()) {
            if (auto label = std::dynamic_pointer_cast<ui::Label>(view))
                texts += label->text() + "\n";
        }
        return texts;
    }

    void undo() { host->shortcut(ui::Shortcut::Undo); }

    // The script's `preview -`, decoded.
    Surface scriptPreview(std::string_view options = "")
    {
        // With "-" the picture goes to the runner's output stream instead of a file. Options are
        // appended as they are, so they must begin with a space, as in " --vision achromatopsia".
        std::ostringstream output;
        ui::ScriptRunner(*host, output).runLine(fmt::format("preview -{}", options));
        return decodePng(output.str());
    }
    // The list page's background under its last conversation, in the both-pages picture.
    Pixel listBackgroundPixel()
    {
        // Only the position comes from the theme the editor holds; the pixel comes from the
        // program's live preview. The two can therefore differ in colour during a drag, which is
        // what the seed test looks for.
        tintwright::ThemePreview preview(theme());
        tintwright::PreviewPicture picture(preview, tintwright::ThemePreview::Pages::Both, 1);
        for (const auto& part : picture.parts()) {
            // The sample lies 10 points above the bottom edge. Part frames are in points at scale
            // 1, hence the screen scale passed along to find the pixel.
            if (part.name == "list-background" && part.page == PreviewPage::List)
                return testsupport::pixelAtPoint(*scriptPreview(), ui::Screen::mainScreen().scale(), part.frame.midX(),
                    part.frame.maxY() - 10);
        }
        throw std::runtime_error("no list background");
    }

    // Declared first and so destroyed last: the folder outlives the host and the delegate, which
    // work on files inside it.
    testsupport::TemporaryFolder root;
    std::shared_ptr<tintwright::AppDelegate> delegate;
    std::unique_ptr<ui::HeadlessHost> host;
    std::shared_ptr<tintwright::CustomViewController> editor;
    ui::FrameSurface panePicture { tintwright::PreviewViewController::paneSize, 1 };
};

TEST_F(PanelsTest, ABadgeOpensTheFixPanelAndApplyIsOneChoiceThatUndoTakesBack)
{
    // A mid-grey received text on its pale balloon: the text or the balloon's two ends can move.
    auto saved = oldShippedColours;
    saved["gray-balloon-text-color"] = "#9A9AA0FF";
    launch(saved);
    ASSERT_TRUE(fixPanel().isHidden());
    // A tap on the balloon beside its badge still opens its element in the editor.
    ui::Rect balloon = partFrame("received-balloon");
    // Ten points in from the left edge at mid-height, which is on the balloon but off its badge.
    tapPane({ balloon.minX() + 10, balloon.midY() });
    ASSERT_TRUE(editor->parts().colorPickerView());
    // The picker must be gone before the badge is tapped, or the check that the badge opens no
    // picker would see this one.
    editor->cancelChoice();
    host->wait(0.5);
    EXPECT_TRUE(fixPanel().isHidden());

    tapBadgeOf("received-balloon");
    ASSERT_FALSE(fixPanel().isHidden());
    EXPECT_FALSE(editor->parts().colorPickerView()) << "the badge opens the panel, not the picker";
    std::string texts = panelTexts();
    EXPECT_NE(texts.find("gray-balloon-text-color on gray-balloon-colors_1 + gray-balloon-colors_2"), std::string::npos) << texts;
    // By the WCAG formula #9A9AA0 has a luminance of about 0.325, so 2.14 means a background of
    // about 0.75: 0.80 / 0.375. That is well short of 4.5. The Lc figure itself is not pinned.
    EXPECT_NE(texts.find("2.14:1, Lc "), std::string::npos) << texts;

    // Both directions pass here: the text (one key) and the gradient behind it (two keys).
    auto offers = shownOffers();
    ASSERT_EQ(offers.size(), 2u) << texts;
    // Found by what it changes, not by its place, so the order of the rows is free to change.
    auto background = std::find_if(offers.begin(), offers.end(), [](const auto& row) { return row->offer().what == "Background"; });
    ASSERT_NE(background, offers.end());
    ASSERT_EQ((*background)->offer().changes.size(), 2u);
    EXPECT_EQ((*background)->offer().swatches.size(), 2u);
    auto before = colours();
    auto button = testsupport::findButton(**background, tintwright::FixOfferRow::applyTitle);
    ASSERT_TRUE(button);
    tapButton(*button);

    for (const auto& change : (*background)->offer().changes)
        EXPECT_EQ(colour(change.key), tintwright::HexColor::hexStringForColor(change.color)) << change.key;
    // The other old colours still fail at this point, so only the received balloon is counted and
    // the list is not expected to be empty.
    auto failed = failing(theme());
    EXPECT_EQ(std::count(failed.begin(), failed.end(), "received-balloon"), 0);
    // The panel shows the same text again, as it reads now.
    EXPECT_NE(panelTexts().find("Reads well: received-balloon"), std::string::npos) << panelTexts();
    EXPECT_TRUE(shownOffers().empty());

    undo();
    EXPECT_EQ(colours(), before) << "one Ctrl+Z takes back both ends of the gradient";
    // The panel stays open through the undo and has to judge the text afresh, not keep showing the
    // result of the fix.
    EXPECT_NE(panelTexts().find("Hard to read: received-balloon"), std::string::npos) << panelTexts();
}

TEST_F(PanelsTest, ByKeyboardAloneShiftReturnOnABadgedPartOpensItsFixesAndReturnAppliesOne)
{
    // Only the received text fails: every other part shows no badge.
    launch({ { "gray-balloon-text-color", "#9A9AA0FF" } });
    // Each call makes a new runner, but the focus lives in the window, so one call carries on
    // where the last one stopped. The output is not looked at.
    auto keys = [&](std::initializer_list<std::string_view> lines) {
        std::ostringstream output;
        ui::ScriptRunner runner(*host, output);
        for (auto line : lines)
            runner.runLine(fmt::format("key {}", line));
    };
    ui::Window& window = *delegate->previewWindow();
    auto& page = *pane().previewView();
    // Three stops lead to the page from the start; a new stop ahead of it would change this count.
    keys({ "tab", "tab", "tab" });
    ASSERT_TRUE(page.isFirstResponder());
    // Makes sure the focus starts on a part without a badge, otherwise the next check would prove
    // nothing.
    ASSERT_NE(page.focusedPart(), "received-balloon");
    // On a part without a badge Shift+Return opens nothing.
    keys({ "shift+return" });
    EXPECT_TRUE(fixPanel().isHidden());
    EXPECT_FALSE(editor->parts().colorPickerView());
    EXPECT_TRUE(page.isFirstResponder());

    // Stops on the balloon, or when Tab leaves the page, which the assertion after the loop tells
    // apart. The guard allows at most 100 Tabs, so a focus that goes round without arriving fails
    // the test instead of hanging it.
    for (int guard = 0; page.isFirstResponder() && page.focusedPart() != "received-balloon"; ++guard) {
        ASSERT_LT(guard, 100);
        keys({ "tab" });
    }
    ASSERT_TRUE(page.isFirstResponder()) << "the received balloon is a stop of the page";
    keys({ "shift+return" });
    ASSERT_FALSE(fixPanel().isHidden());
    EXPECT_EQ(fixPanel().part(), "received-balloon");
    EXPECT_FALSE(editor->parts().colorPickerView()) << "Shift+Return opens the fixes, not the picker";
    auto offers = shownOffers();
    ASSERT_FALSE(offers.empty()) << panelTexts();
    // The focus went on into the panel, on the first "Apply", and the ring shows it.
    auto* focused = dynamic_cast<ui::Button*>(window.firstResponder());
    ASSERT_TRUE(focused);
    EXPECT_TRUE(focused->isDescendantOf(*offers.front()));
    EXPECT_EQ(focused->currentTitle(), tintwright::FixOfferRow::applyTitle);
    EXPECT_TRUE(focused->showsFocusRing());

    // Tab reaches the panel's other buttons and the Generate panel's, each a stop.
    std::vector<std::string> titles;
    ui::FocusChain chain(window);
    // The chain covers the whole window, so stops outside the two panels are filtered out before
    // their titles are compared.
    for (ui::View* stop : chain.stops()) {
        if (auto* button = dynamic_cast<ui::Button*>(stop); button && (button->isDescendantOf(fixPanel()) || button->isDescendantOf(generatePanel())))
            titles.push_back(button->currentTitle());
    }
    for (auto title : { tintwright::FixPanel::fixAllTitle, tintwright::FixPanel::closeTitle, tintwright::GeneratePanel::applyTitle })
        EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;

    auto before = colours();
    // Copied before Return, because applying the fix changes what the panel's rows show and the
    // loop below needs the offer as it was made.
    auto offer = offers.front()->offer();
    keys({ "return" });
    for (const auto& change : offer.changes)
        EXPECT_EQ(colour(change.key), tintwright::HexColor::hexStringForColor(change.color)) << change.key;
    auto failed = failing(theme());
    EXPECT_EQ(std::count(failed.begin(), failed.end(), "received-balloon"), 0);
    EXPECT_NE(panelTexts().find("Reads well: received-balloon"), std::string::npos) << panelTexts();

    std::ostringstream output;
    ui::ScriptRunner(*host, output).runLine("key ctrl+z");
    EXPECT_EQ(colours(), before) << "Ctrl+Z takes the fix back whole";
    EXPECT_NE(panelTexts().find("Hard to read: received-balloon"), std::string::npos) << panelTexts();
}

TEST_F(PanelsTest, FixAllMakesTheOldShippedColoursPassCheckAsOneUndoStep)
{
    launch(oldShippedColours);
    ASSERT_EQ(checkStatus(), 1);
    auto before = colours();
    // A floor, not an exact count: it shows that "Fix All" has several failures to deal with.
    ASSERT_GE(failing(theme()).size(), 7u);

    // Any badge would do as the way in; the timestamp's opens the panel, and "Fix All" then works
    // on the whole theme.
    tapBadgeOf("timestamp");
    auto fixAll = testsupport::findButton(fixPanel(), tintwright::FixPanel::fixAllTitle);
    ASSERT_TRUE(fixAll);
    tapButton(*fixAll);
    // Compared with an empty list instead of testing for emptiness, so a failure prints the names
    // of the parts that still fail.
    EXPECT_EQ(failing(theme()), std::vector<std::string> {});
    EXPECT_EQ(checkStatus(), 0);
    // Nothing is left for `tintwright fix` to change.
    auto after = colours();
    // The body runs only if a change is left, so each leftover key is reported by name. An empty
    // result means a second run of the fixes would do nothing.
    for (const auto& change : tintwright::ThemeFixes::fixAll(editor->propertyList()))
        ADD_FAILURE() << "still to change: " << change.key;

    undo();
    EXPECT_EQ(colours(), before);
    host->shortcut(ui::Shortcut::Redo);
    EXPECT_EQ(colours(), after);
}

TEST_F(PanelsTest, WhereNeitherDirectionCanPassThePanelSaysWhy)
{
    // A received text nearly transparent: no lightness of it, nor of its balloon, reaches 4.5:1.
    launch({ { "gray-balloon-text-color", "#00000010" } });
    // Alpha 0x10 is 16 of 255, about 6%. Even black at that strength over white gives only about
    // 1.15:1, so moving either colour's lightness cannot help.
    tapBadgeOf("received-balloon");
    ASSERT_FALSE(fixPanel().isHidden());
    EXPECT_TRUE(shownOffers().empty());
    std::string texts = panelTexts();
    EXPECT_NE(texts.find("Neither can pass: text: the text is too transparent"), std::string::npos) << texts;
    EXPECT_NE(texts.find("background: "), std::string::npos) << texts;
}

TEST_F(PanelsTest, OverAPhotoThePanelOffersTheVeilThatPassesAndUndoTakesItBack)
{
    // White timestamps over a mid-grey photo: a veil deep enough passes, and so does black text.
    photo_test::Workshop workshop;
    // One flat colour, so the result does not depend on where the timestamps lie. #808080 has a
    // luminance of about 0.216: white on it reaches 1.05 / 0.266, about 3.9:1, and fails, while
    // black reaches 0.266 / 0.05, about 5.3:1, and passes.
    workshop.run("convert -size 80x60 xc:'#808080' PNG24:grey.png");
    launch({ { "timestamp-text-color", "#FFFFFFFF" } });
    pane().usePhoto(workshop / "grey.png");
    host->layout();
    // Looks two levels down in the pane, afresh on each call, and takes the first PhotoSlider it
    // meets. Another one placed ahead of it would be taken instead.
    auto dimSlider = [&] {
        for (const auto& view : pane().view()->subviews()) {
            for (const auto& inner : view->subviews()) {
                if (auto slider = std::dynamic_pointer_cast<tintwright::PhotoSlider>(inner))
                    return slider;
            }
        }
        throw std::runtime_error("no Dim slider");
    };
    ASSERT_EQ(dimSlider()->value(), 0);

    tapBadgeOf("timestamp");
    ASSERT_FALSE(fixPanel().isHidden()) << "the timestamps over the photo fail";
    EXPECT_NE(panelTexts().find("timestamp-text-color on the photo"), std::string::npos) << panelTexts();
    auto offers = shownOffers();
    ASSERT_EQ(offers.size(), 2u) << panelTexts();
    auto black = std::find_if(offers.begin(), offers.end(), [](const auto& row) { return row->offer().what == "Text"; });
    ASSERT_NE(black, offers.end());
    EXPECT_EQ((*black)->offer().detail, "#000000");
    // Only an offer that moves the veil carries a dim value, which tells it from the text's offer.
    auto dim = std::find_if(offers.begin(), offers.end(), [](const auto& row) { return row->offer().dim.has_value(); });
    ASSERT_NE(dim, offers.end()) << panelTexts();
    double veil = *(*dim)->offer().dim;
    auto button = testsupport::findButton(**dim, tintwright::FixOfferRow::applyTitle);
    ASSERT_TRUE(button);
    tapButton(*button);
    // The veil is not one of the theme's colours, so colours() could not show this change or its
    // undo; the slider's value is the evidence for both.
    EXPECT_DOUBLE_EQ(dimSlider()->value(), veil);
    EXPECT_NE(panelTexts().find("Reads well: timestamp"), std::string::npos) << panelTexts();

    undo();
    EXPECT_EQ(dimSlider()->value(), 0);
    EXPECT_NE(panelTexts().find("Hard to read: timestamp"), std::string::npos) << panelTexts();
}

TEST_F(PanelsTest, ThePreviewFollowsTheSeedInThePickerWithTheWholeGeneratedThemeUntilCancel)
{
    launch();
    Pixel shipped = listBackgroundPixel();
    auto seedKey = tintwright::GeneratePanel::seedKey();
    ASSERT_EQ(seedKey, "green-balloon-colors_1");
    auto before = colours();

    tapButton(*generatePanel().seedSwatch());
    ASSERT_TRUE(editor->parts().colorPickerView());
    auto& picker = *editor->parts().colorPickerView();
    // The picker knows its element only by section and row, so these are resolved through the
    // editor's sections to confirm that the swatch opened the seed and not its neighbour.
    auto element = tintwright::ThemeSections::elementAt(editor->sections(), picker.selectedSection(), picker.selectedRow());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->key, seedKey);

    // Dragging the brightness knob: the list background, which the seed alone never colours, follows.
    ui::Rect slider = picker.brightnessSlider()->windowFrame();
    host->drag({ slider.maxX() - 8, slider.midY() }, { slider.minX() + slider.width() * 0.4, slider.midY() }, 0.25);
    // Read back from the picker instead of worked out from the 40% position, so the test need not
    // know how the slider turns a position into a brightness.
    ui::Color dragged = *picker.color();
    // Light and Complementary are what the panel starts with; this test touches neither choice, so
    // a change of those defaults has to be made here too.
    auto generated = tintwright::GeneratedTheme::changes(dragged, tintwright::Scheme::Light, tintwright::Harmony::Complementary);
    auto listBackground = std::find_if(generated.begin(), generated.end(),
        [](const auto& change) { return change.key == "conversation-list-background-color"; });
    ASSERT_NE(listBackground, generated.end());
    Pixel shown = listBackgroundPixel();
    // The tolerance of 2 covers pixelOf's truncation and rounding in the drawing. The check after
    // it rules out a match that came from the background not moving at all.
    EXPECT_TRUE(testsupport::near(shown, pixelOf(listBackground->color), 2)) << shown;
    EXPECT_FALSE(testsupport::near(shown, shipped, 2)) << shown;
    EXPECT_EQ(colours(), before) << "shown, not chosen";

    editor->cancelChoice();
    host->wait(0.5);
    EXPECT_TRUE(testsupport::near(listBackgroundPixel(), shipped, 2)) << listBackgroundPixel();
    EXPECT_EQ(colours(), before);
}

TEST_F(PanelsTest, GenerateAppliesTheWholeThemeAsOneStepForTheSchemeAndHarmonyChosen)
{
    launch();
    auto before = colours();
    auto dark = testsupport::findButton(generatePanel(), "Dark");
    auto triadic = testsupport::findButton(generatePanel(), "Triadic");
    auto apply = testsupport::findButton(generatePanel(), tintwright::GeneratePanel::applyTitle);
    ASSERT_TRUE(dark && triadic && apply);
    tapButton(*dark);
    tapButton(*triadic);
    EXPECT_EQ(generatePanel().scheme(), tintwright::Scheme::Dark);
    EXPECT_EQ(generatePanel().harmony(), tintwright::Harmony::Triadic);
    ui::Color seed = generatePanel().seed();
    tapButton(*apply);

    // The expected colours come from the same generator, so this proves that all of them were
    // applied, not that they are good ones. The darkness limit and `check` below judge the result
    // itself.
    for (const auto& change : tintwright::GeneratedTheme::changes(seed, tintwright::Scheme::Dark, tintwright::Harmony::Triadic))
        EXPECT_EQ(colour(change.key), tintwright::HexColor::hexStringForColor(change.color)) << change.key;
    EXPECT_EQ(colour("green-balloon-colors_1"), before["green-balloon-colors_1"]) << "the seed is kept exactly";
    // 0.3 of full red is about 76 of 255.
    EXPECT_LT(tintwright::HexColor::colorFromHexString(*colour("conversation-list-background-color")).red(), 0.3) << "dark";
    EXPECT_EQ(checkStatus(), 0);

    undo();
    EXPECT_EQ(colours(), before);
}

TEST_F(PanelsTest, TheScriptsPreviewTakesAVisionAndABadOneIsTheScriptsBadLine)
{
    launch();
    // Achromatopsia sees greys only; the preview's own switch stays on normal vision.
    Surface grey = scriptPreview(" --vision achromatopsia");
    // Taken after the achromatopsia picture, so a vision that stuck to the preview would show up
    // here as grey.
    Surface normal = scriptPreview();
    double scale = ui::Screen::mainScreen().scale();
    ui::Rect balloon = partFrame("sent-sms-balloon");
    // A frame from the conversation page is used unchanged in the script's picture, which relies
    // on that page starting at the picture's origin. Six points in from the edge is meant to miss
    // the balloon's text.
    Pixel seen = testsupport::pixelAtPoint(*grey, scale, balloon.minX() + 6, balloon.midY());
    Pixel shown = testsupport::pixelAtPoint(*normal, scale, balloon.minX() + 6, balloon.midY());
    // Grey means equal channels; a difference of 1 is left for rounding. The same spot in the
    // normal picture must be clearly green, or a balloon that was grey anyway would pass.
    EXPECT_TRUE(std::abs(seen.red - seen.green) <= 1 && std::abs(seen.green - seen.blue) <= 1) << seen;
    EXPECT_GT(shown.green - shown.red, 40) << shown;

    fs::path file = root / "bad.png";
    std::istringstream script(fmt::format("wait 0\npreview {} --vision colourblind\n", file.string()));
    auto result = ui::ScriptRunner(*host).run(script);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.lineNumber, 2u);
    EXPECT_NE(result.message.find("Script line 2"), std::string::npos) << result.message;
    // The message has to name an accepted vision, so whoever wrote the script can see what to put
    // instead.
    EXPECT_NE(result.message.find("deuteranopia"), std::string::npos) << result.message;
    // The vision is refused before any output is made, so a bad line leaves no file behind.
    EXPECT_FALSE(fs::exists(file)) << "nothing written";
}

}
