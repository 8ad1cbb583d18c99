// The gallery of themes beside the preview, in the in-process headless host on the shipped catalogue and
// presets: every theme a tile drawn by the preview, with its name and its count of failing pairs as
// `tintwright themes` counts them; the open theme's tile following the editor; Open asking first about
// unsaved choices, as closing does; new, rename, delete and its undo through the gallery, by mouse and
// keyboard; and only the tiles in view drawn.

#include "app/AppDelegate.h"
#include "app/CloseQuestion.h"
#include "app/DesktopSession.h"
#include "app/NewTheme.h"
#include "editor/CustomViewController.h"
#include "library/ThemeLibrary.h"
#include "model/ThemeLocations.h"
#include "model/ThemeModel.h"
#include "panels/GalleryEntryBar.h"
#include "panels/GalleryGridView.h"
#include "panels/GalleryNotice.h"
#include "panels/GalleryPictures.h"
#include "panels/GalleryTile.h"
#include "panels/GalleryViewController.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Image.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameSurface.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "preview/PreviewPicture.h"
#include "preview/ThemePreview.h"
#include "tests/support/Catalogue.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PixelSampling.h"
#include "tests/support/Program.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/ViewSearch.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::centerOf;
using testsupport::Pixel;
using tintwright::GalleryTile;
using tintwright::GalleryViewController;
using tintwright::ThemeLocations;

const fs::path resources = fs::path(TW_SOURCE_DIR) / "resources";

// GLib reads XDG_DATA_HOME once, at its first use: the trash is the test program's own from the start.
const testsupport::TemporaryFolder& dataHome()
{
    // A static inside the function is built on first call, so the folder exists when the
    // initialiser below asks for its path, and it lasts until the program exits.
    static testsupport::TemporaryFolder folder;
    return folder;
}
// Runs during static initialisation, before main and so before any test can start GLib. The last
// argument overwrites a value inherited from the user's environment, and SetUp checks the result.
const bool dataHomeSet = [] { return ::setenv("XDG_DATA_HOME", dataHome().path().c_str(), 1) == 0; }();

// Collects matching views depth first, a parent before its descendants and siblings in subview
// order. The view passed in is not itself tested. Tests compare tile names as ordered lists, so
// they rely on this order.
template<typename Kind>
std::vector<std::shared_ptr<Kind>> viewsOfClass(ui::View& view)
{
    std::vector<std::shared_ptr<Kind>> found;
    for (const auto& child : view.subviews()) {
        if (auto match = std::dynamic_pointer_cast<Kind>(child))
            found.push_back(match);
        // The search goes on below a view that matched as well, so nested matches are found too.
        for (auto& deeper : viewsOfClass<Kind>(*child))
            found.push_back(std::move(deeper));
    }
    return found;
}

// A point of the conversation page where only its background shows (no balloon, bar or text), in page
// points.
ui::Point backgroundPoint()
{
    // The search uses an empty theme, yet the point is then sampled on other themes' pictures.
    // That works as long as the parts of the page lie in the same places whatever the theme's
    // colours.
    tintwright::ThemePreview preview(core::Value::object());
    tintwright::PreviewPicture picture(preview, tintwright::ThemePreview::Pages::Conversation, 1);
    for (double y = 100; y < tintwright::previewPageSize.height; y += 4) {
        for (double x = 10; x < tintwright::previewPageSize.width; x += 4) {
            bool onBackground = false;
            bool onOther = false;
            for (const auto& part : picture.parts()) {
                // Widens a part by 6 points on each side: one from x 100 to 150 rules out 94 to
                // 156. The sampled pixel then stays clear of blended edges, also once the page is
                // scaled down to a tile.
                ui::Rect grown(part.frame.x() - 6, part.frame.y() - 6, part.frame.width() + 12, part.frame.height() + 12);
                // The background counts at its true frame, since the point must really lie on it.
                if (part.name == "conversation-background")
                    onBackground = onBackground || part.frame.contains({ x, y });
                else if (grown.contains({ x, y }))
                    onOther = true;
            }
            if (onBackground && !onOther)
                return { x, y };
        }
    }
    // Failing loudly here keeps the tests from sampling a balloon and comparing the wrong colours.
    throw std::runtime_error("no bare background on the conversation page");
}

// Runs the whole application in process and drives its two windows: the editor's key window,
// reached through the host, and the side window with the gallery, touched directly. Tests put
// themes on disk first, then call launch, act through the helpers, and compare the tiles with the
// library. The helpers that reach the gallery or either window need a launched application. Most
// helpers lay out both windows before they look or after they act, so a test sees the settled
// state.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataHomeSet);
        // Points the application at the same device root that program() hands to the separate
        // command, so both work on the same themes.
        core::Paths::configure(root, resources);
        ui::Image::setResourceFolder(resources);
    }

    // GoogleTest calls this after a failed ASSERT in the test body too, so a test that stops
    // halfway still shuts its application down.
    void TearDown() override
    {
        quit();
        // The selected theme is held outside the fixture and would otherwise carry over into the
        // next test run by this process.
        ThemeLocations::select(std::string(ThemeLocations::defaultThemeName));
    }

    void launch()
    {
        // The delegate gets the catalogue before the host starts, and its window is asked for only
        // once launch has returned.
        delegate = std::make_shared<tintwright::AppDelegate>(testsupport::catalogueRecords(resources / "initialDatasource.txt"));
        host = std::make_unique<ui::HeadlessHost>(delegate);
        host->launch();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(delegate->window()->rootViewController());
        // The editor is the controller on top of the key window's navigation stack; the fixture
        // keeps it so tests can make choices and save without going through its rows.
        editor = std::dynamic_pointer_cast<tintwright::CustomViewController>(navigation->topViewController());
        ASSERT_TRUE(editor);
        layout();
    }

    // The host lays out the key window; the run loop lays out both.
    void layout()
    {
        host->layout();
        // Without this pass the tiles in the side window would be stale after a change, and taps
        // would aim at old frames.
        sideWindow().runLayoutPass();
    }

    void quit()
    {
        // The surface was sized for this launch's side window, so the next launch must make its
        // own.
        sidePicture.reset();
        // Makes a second call harmless: a test may quit by itself and TearDown calls this again,
        // or a test may fail before it ever launched.
        if (!host)
            return;
        host->wait(1);
        host->application().terminate();
        // The host goes first, while the fixture still holds the editor and the delegate, and the
        // delegate goes last.
        host.reset();
        editor.reset();
        delegate.reset();
    }

    // Writes the theme through the library code and not through the gallery, so tests call it
    // before launch and the gallery finds the theme when it starts. Without a preset neither
    // source is given.
    static void makeTheme(const std::string& name, std::optional<std::string> preset = std::nullopt)
    {
        bool made = false;
        auto result = tintwright::NewTheme::make(name, tintwright::NewThemeSource { preset, std::nullopt },
            testsupport::catalogueRecords(resources / "initialDatasource.txt"), made);
        ASSERT_TRUE(result.ok()) << result.failure().message();
    }

    GalleryViewController& gallery() { return *delegate->gallery(); }
    tintwright::GalleryGridView& grid() { return gallery().grid(); }
    ui::Window& sideWindow() { return *delegate->previewWindow(); }

    // Names the tiles that exist in the window now, which is not the same as the themes on disk:
    // with 31 themes the picture test below expects fewer than 12.
    std::vector<std::string> tileNames()
    {
        layout();
        std::vector<std::string> names;
        for (const auto& tile : viewsOfClass<GalleryTile>(sideWindow()))
            names.push_back(tile->themeName());
        return names;
    }
    // Returns null when the theme has no tile at the moment, either because it is gone or because
    // it is scrolled out of view.
    std::shared_ptr<GalleryTile> tile(std::string_view name)
    {
        layout();
        for (const auto& tile : viewsOfClass<GalleryTile>(sideWindow())) {
            if (tile->themeName() == name)
                return tile;
        }
        return nullptr;
    }
    // Reads the themes from disk, apart from the gallery, so a test can tell a change on disk from
    // one merely shown.
    std::vector<std::string> libraryNames()
    {
        std::vector<std::string> names;
        for (const auto& theme : tintwright::ThemeLibrary::list())
            names.push_back(theme.name);
        return names;
    }

    // Sends the touch to the side window itself, because the host's own tap serves the key window.
    void tapSide(ui::Point point)
    {
        sideWindow().touchDown(point);
        sideWindow().touchUp(point);
        layout();
    }
    // Also finds buttons of a sheet shown over the gallery, since the search covers the whole side
    // window.
    void tapSideButton(std::string_view title)
    {
        layout();
        auto button = testsupport::findButton(sideWindow(), title);
        ASSERT_TRUE(button) << title;
        tapSide(centerOf(button->windowFrame()));
    }
    // The counterpart for the editor's window, where the questions about unsaved choices appear.
    void tapKeyButton(std::string_view title)
    {
        layout();
        auto button = testsupport::findButton(*delegate->window(), title);
        ASSERT_TRUE(button) << title;
        host->tap(centerOf(button->windowFrame()));
        layout();
    }
    // Goes through the application, so the key lands wherever the focus is. A test must focus the
    // grid or have the entry bar open first.
    void key(ui::Key pressed)
    {
        host->application().key(ui::KeyPress(pressed));
        layout();
    }
    void type(std::string_view text)
    {
        host->application().text(text);
        layout();
    }
    // Gives the grid the focus as keyboard use would, with no tap that could choose another tile
    // on the way.
    void focusGrid()
    {
        layout();
        sideWindow().focusByKeyboard(grid());
    }

    // The side window as it draws now, at the screen's scale.
    Pixel sidePixel(ui::Point point)
    {
        layout();
        // Made at first use and then drawn into again, so several samples in one test share a
        // surface of the same size and scale.
        if (!sidePicture)
            sidePicture.emplace(sideWindow().bounds().size, ui::Screen::mainScreen().scale());
        sidePicture->update(sideWindow());
        return testsupport::pixelAtPoint(*sidePicture, sidePicture->scale(), point.x, point.y);
    }
    // Where a point of a page lies on the tile's picture, in the side window.
    ui::Point onTile(const GalleryTile& tile, ui::Point pagePoint)
    {
        ui::Rect picture = tile.pictureFrame();
        ui::Rect inWindow = tile.windowFrame();
        // One scale from the widths serves both axes, as the picture keeps the page's proportions.
        // On a tile picture half as wide as the page, page point (10, 100) lies 5 points right and
        // 50 down from the picture's corner.
        double scale = picture.width() / tintwright::previewPageSize.width;
        return { inWindow.x() + picture.x() + pagePoint.x * scale, inWindow.y() + picture.y() + pagePoint.y * scale };
    }

    // The editor's record of the key, changed to the colour as a choice made in the editor.
    void chooseColour(std::string_view key, std::string colour)
    {
        for (const auto& record : editor->elements()) {
            if (record->key != key)
                continue;
            // Works on a copy and hands it to applyChoice, so the change counts as unsaved and can
            // be undone. Editing the record in place would skip both.
            tintwright::ThemeElement changed = *record;
            changed.color = std::move(colour);
            editor->applyChoice(changed);
            layout();
            return;
        }
        // A misspelt key fails the test here and does not pass as a choice that had no effect.
        FAIL() << "no record " << key;
    }
    std::optional<std::string> editorColour(std::string_view key)
    {
        for (const auto& record : editor->elements()) {
            if (record->key == key)
                return record->color;
        }
        return std::nullopt;
    }

    // Runs the real command as another process on the fixture's root and resources. The list is
    // taken by value, so putting the program and its options in front leaves the caller's copy
    // alone.
    testsupport::Program::Outcome program(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), { TW_PROGRAM, "--device-root", root.string(), "--resources", resources.string() });
        return testsupport::Program::run(arguments);
    }

    testsupport::TemporaryFolder folder;
    // Built from folder, which must therefore stay declared above it: members are initialised in
    // declaration order.
    fs::path root = folder / "device";
    std::shared_ptr<tintwright::AppDelegate> delegate;
    std::unique_ptr<ui::HeadlessHost> host;
    std::shared_ptr<tintwright::CustomViewController> editor;
    std::optional<ui::FrameSurface> sidePicture;
};

TEST_F(GalleryTest, EveryThemeIsATileDrawnByThePreviewUnderItsName)
{
    makeTheme("Night", "Midnight");
    makeTheme("Day", "Daylight");
    launch();
    // Night was made before Day, so this also shows that the default theme leads and the others
    // follow by name, not by age.
    EXPECT_EQ(tileNames(), (std::vector<std::string> { "Tintwright", "Day", "Night" }));
    EXPECT_TRUE(tile("Tintwright")->isChosen());

    // Each picture is the theme's conversation page as the preview draws what a save would write now.
    auto catalogue = testsupport::catalogueRecords(resources / "initialDatasource.txt");
    ui::Point point = backgroundPoint();
    std::vector<Pixel> backgrounds;
    for (const auto& name : { "Tintwright", "Day", "Night" }) {
        SCOPED_TRACE(name);
        // The expected picture is drawn here from the theme's own property list, apart from the
        // gallery, so the tile is compared with an independent result.
        tintwright::ThemePreview preview(tintwright::ThemeModel::propertyListOf(catalogue, ThemeLocations::forTheme(name)));
        tintwright::PreviewPicture page(preview, tintwright::ThemePreview::Pages::Conversation, 1);
        Pixel expected = testsupport::pixelAtPoint(page.bitmap(), 1, point.x, point.y);
        // The tile's picture is scaled, hence a tolerance of 6 a channel in the comparison and not
        // equality.
        Pixel shown = sidePixel(onTile(*tile(name), point));
        EXPECT_TRUE(testsupport::near(shown, expected, 6)) << shown << " against " << expected;
        // Kept in loop order, so index 1 is Day and index 2 is Night in the checks below.
        backgrounds.push_back(shown);
    }
    // Midnight is dark, Daylight light.
    EXPECT_LT(backgrounds[2].red + backgrounds[2].green + backgrounds[2].blue, 200) << backgrounds[2];
    // The sum of three channels runs up to 765, so above 600 means an average over 200, and below
    // 200 an average under 67.
    EXPECT_GT(backgrounds[1].red + backgrounds[1].green + backgrounds[1].blue, 600) << backgrounds[1];
}

TEST_F(GalleryTest, TheBadgeCountsThePairsThatFailCheckAsTheThemesCommandDoes)
{
    makeTheme("Day", "Daylight");
    // White timestamps and white text on white received balloons.
    core::Value failing = core::Value::object();
    // The text takes the same white as both colours of the balloon it lies on, which gives a
    // contrast of 1 to 1, the lowest there is.
    failing["timestamp-text-color"] = "#FFFFFFFF";
    failing["gray-balloon-text-color"] = "#FFFFFFFF";
    failing["gray-balloon-colors_1"] = "#FFFFFFFF";
    failing["gray-balloon-colors_2"] = "#FFFFFFFF";
    // Created in the library from a property list, since no preset fails the check in this way.
    ASSERT_TRUE(tintwright::ThemeLibrary::create("Pale", failing).ok());
    launch();

    auto listed = program({ "themes", "--json" });
    ASSERT_EQ(listed.status, 0) << listed.standardError;
    auto themes = core::Json::parse(listed.standardOutput);
    ASSERT_TRUE(themes.ok() && themes->is_array());
    // The default theme, Day and Pale. The count makes sure the loop below really compares all
    // three.
    ASSERT_EQ(themes->size(), 3u);
    for (const auto& theme : *themes) {
        std::string name = theme["name"];
        SCOPED_TRACE(name);
        auto shown = tile(name);
        ASSERT_TRUE(shown);
        // The tile reports its state as properties, which lets the test read the count without
        // reading pixels.
        core::Value dumped = core::Value::object();
        shown->dumpProperties(dumped);
        EXPECT_EQ(dumped["failingPairs"], theme["failingPairs"]);
        bool passes = theme["passesCheck"];
        // A passing theme shows the passed badge and a failing one its number as text: dump turns
        // a count of 3 into "3".
        EXPECT_EQ(dumped["badge"], passes ? std::string(GalleryTile::passedBadge) : theme["failingPairs"].dump());
        // Compares two booleans, so it demands both that Pale fails and that the other two pass.
        EXPECT_EQ(passes, name != "Pale");
    }
}

TEST_F(GalleryTest, OpenAsksFirstWhenChoicesAreUnsavedAndEachAnswerDoesWhatItSays)
{
    // One answer to the question, whether the other theme then opens, and whether the unsaved
    // colour reaches the disk.
    struct Case {
        std::string_view answer;
        bool opens;
        bool choiceSaved; // into the default theme's saved copy
    };
    const Case cases[] = {
        { tintwright::CloseQuestion::cancelTitle, false, false },
        { tintwright::CloseQuestion::discardTitle, true, false },
        { tintwright::CloseQuestion::saveTitle, true, true },
    };
    makeTheme("Night", "Midnight");
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.answer);
        // Starts the turn without a saved copy, so a colour found there later can come only from
        // this turn's answer. Removing a file that does not exist is no error.
        fs::remove_all(ThemeLocations::forTheme("Tintwright").savedCopyFolder / "Info.plist");
        launch();
        chooseColour("timestamp-text-color", "#123456FF");
        // Choosing merely marks the tile; the theme changes on Open, which is why the question
        // appears after the button and not here.
        ASSERT_TRUE(grid().choose("Night"));
        tapSideButton(GalleryViewController::openTitle);

        auto question = testsupport::topmost<ui::AlertView>(*delegate->window());
        ASSERT_TRUE(question);
        EXPECT_EQ(question->title(), tintwright::CloseQuestion::title);
        EXPECT_EQ(question->message(), tintwright::CloseQuestion::openMessage);
        EXPECT_EQ(ThemeLocations::selected(), "Tintwright") << "nothing opens before the answer";
        tapKeyButton(testCase.answer);
        host->wait(1);
        // An answer may bring up a further alert, such as the report of a save. It is closed when
        // present so that the checks see the window without it.
        if (auto saved = testsupport::topmost<ui::AlertView>(*delegate->window()))
            tapKeyButton("OK");

        EXPECT_EQ(ThemeLocations::selected(), testCase.opens ? "Night" : "Tintwright");
        // The asterisk marks unsaved choices: after Cancel it is still there, and after the other
        // two answers the title is plain "Night".
        EXPECT_EQ(delegate->window()->title(), testCase.opens ? "Night" : "*Tintwright");
        if (testCase.opens)
            EXPECT_NE(editorColour("timestamp-text-color"), "#123456FF");
        else
            EXPECT_EQ(editorColour("timestamp-text-color"), "#123456FF");
        auto savedCopy = core::PropertyList::readDictionaryFile(ThemeLocations::forTheme("Tintwright").savedCopy());
        // A missing file gives ok() false, so the left side is false and matches the answers that
        // must not save. Only Save gives a readable copy with the chosen colour.
        EXPECT_EQ(savedCopy.ok() && savedCopy->value("timestamp-text-color", "") == "#123456FF", testCase.choiceSaved);
        quit();
        // The selection outlives the application, so without this the turn after a successful Open
        // would start on Night.
        ThemeLocations::select(std::string(ThemeLocations::defaultThemeName));
    }
}

TEST_F(GalleryTest, OpenWithNothingUnsavedOpensAtOnceAndTheMarkMovesWithTheTheme)
{
    makeTheme("Night", "Midnight");
    launch();
    ASSERT_TRUE(grid().choose("Night"));
    tapSideButton(GalleryViewController::openTitle);
    EXPECT_FALSE(testsupport::topmost<ui::AlertView>(*delegate->window()));
    EXPECT_EQ(ThemeLocations::selected(), "Night");
    EXPECT_EQ(delegate->window()->title(), "Night");
    // The editor itself must have loaded the theme; the selection and the title alone would not
    // show that.
    EXPECT_EQ(editor->themeDictionary()["name"], "Night");
    core::Value dumped = core::Value::object();
    tile("Night")->dumpProperties(dumped);
    EXPECT_EQ(dumped["open"], true);

    // Another process may not move the theme open in the window.
    auto refused = program({ "delete", "Night" });
    // Status 1 is a refusal of a well-formed command, unlike the 2 that misuse gives.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.standardError.find("is open in the editor"), std::string::npos) << refused.standardError;
    EXPECT_TRUE(tintwright::ThemeLibrary::find("Night"));

    // A save writes the open theme's folders.
    chooseColour("timestamp-text-color", "#123456FF");
    ASSERT_TRUE(editor->save());
    host->wait(1);
    auto saved = core::PropertyList::readDictionaryFile(ThemeLocations::forTheme("Night").savedCopy());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ((*saved)["timestamp-text-color"], "#123456FF");
    // The default theme was open at launch, so this shows that the save followed the change of
    // theme and did not write to the first one's folder.
    EXPECT_FALSE(fs::exists(ThemeLocations::forTheme("Tintwright").savedCopy()));
}

TEST_F(GalleryTest, RenameByF2TakesTheNameTypedAndRefusesOneTheLibraryRefuses)
{
    makeTheme("Day", "Daylight");
    makeTheme("Night", "Midnight");
    launch();
    focusGrid();
    // End goes to the last tile, which is Night as the names are in order.
    key(ui::Key::End);
    ASSERT_EQ(grid().chosenTheme()->name, "Night");
    key(ui::Key::F2);
    ASSERT_TRUE(gallery().entryBar().isAsking());
    // The bar starts with the present name, so a small correction needs no retyping.
    EXPECT_EQ(gallery().entryBar().field().text(), "Night");

    struct Refusal {
        std::string name;
        std::string says;
    };
    // The first name differs from the existing Day in case alone and is still refused as taken.
    // The others break the rules on a slash and on a leading dot.
    for (const auto& refusal : { Refusal { "day", "exists already" }, Refusal { "a/b", "\"/\"" }, Refusal { ".hidden", "\".\"" } }) {
        SCOPED_TRACE(refusal.name);
        // Selects what the field holds so that typing replaces it. Otherwise the refused name from
        // the turn before would stay in front of the new one.
        key(ui::Key::SelectAll);
        type(refusal.name);
        key(ui::Key::Return);
        // A refusal leaves the bar open with its text, which the next turn depends on to type into
        // the same field.
        EXPECT_TRUE(gallery().entryBar().isAsking());
        EXPECT_NE(gallery().notice().message().find(refusal.says), std::string::npos) << gallery().notice().message();
        EXPECT_EQ(libraryNames(), (std::vector<std::string> { "Tintwright", "Day", "Night" }));
    }

    key(ui::Key::SelectAll);
    type("Dusk");
    key(ui::Key::Return);
    EXPECT_FALSE(gallery().entryBar().isAsking());
    EXPECT_EQ(libraryNames(), (std::vector<std::string> { "Tintwright", "Day", "Dusk" }));
    EXPECT_EQ(tileNames(), (std::vector<std::string> { "Tintwright", "Day", "Dusk" }));
    EXPECT_EQ(grid().chosenTheme()->name, "Dusk");
    auto moved = core::PropertyList::readDictionaryFile(ThemeLocations::forTheme("Dusk").themePropertyList());
    ASSERT_TRUE(moved.ok());
    // The name stored inside the property list must change along with the folder, or the two would
    // disagree.
    EXPECT_EQ((*moved)["name"], "Dusk");
    EXPECT_FALSE(fs::exists(ThemeLocations::forTheme("Night").themeFolder));

    // The default theme keeps its name, as `tintwright rename` says.
    key(ui::Key::Home);
    key(ui::Key::F2);
    EXPECT_FALSE(gallery().entryBar().isAsking());
    EXPECT_NE(gallery().notice().message().find("cannot be renamed"), std::string::npos) << gallery().notice().message();
}

TEST_F(GalleryTest, TheOpenThemeRenamedStaysOpenWithItsUnsavedChoices)
{
    makeTheme("Night", "Midnight");
    launch();
    ASSERT_TRUE(grid().choose("Night"));
    tapSideButton(GalleryViewController::openTitle);
    chooseColour("timestamp-text-color", "#123456FF");
    ASSERT_EQ(delegate->window()->title(), "*Night");

    tapSideButton(GalleryViewController::renameTitle);
    // No SelectAll comes first, yet the result is "Late" and not "NightLate": the bar opens with
    // the old name selected.
    type("Late");
    key(ui::Key::Return);
    EXPECT_EQ(libraryNames(), (std::vector<std::string> { "Tintwright", "Late" }));
    EXPECT_EQ(ThemeLocations::selected(), "Late");
    // The asterisk stays, so the rename neither saved nor dropped the pending colour.
    EXPECT_EQ(delegate->window()->title(), "*Late");
    EXPECT_EQ(editorColour("timestamp-text-color"), "#123456FF");

    ASSERT_TRUE(editor->save());
    host->wait(1);
    auto saved = core::PropertyList::readDictionaryFile(ThemeLocations::forTheme("Late").themePropertyList());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ((*saved)["name"], "Late");
    EXPECT_EQ((*saved)["timestamp-text-color"], "#123456FF");
    // The save after the rename must go to the new folders; writing to the old path would bring
    // back a folder under the former name.
    EXPECT_FALSE(fs::exists(ThemeLocations::forTheme("Night").savedCopyFolder));
    auto refused = program({ "delete", "Late" });
    EXPECT_EQ(refused.status, 1) << "the mark went along with the name";
}

TEST_F(GalleryTest, DeleteMovesTheThemeToTheTrashAndUndoPutsItBack)
{
    makeTheme("Day", "Daylight");
    makeTheme("Night", "Midnight");
    // Read before the delete so that undo can be held to restoring the saved copy byte for byte.
    auto savedBytes = testsupport::readBytes(ThemeLocations::forTheme("Day").savedCopy());
    launch();
    focusGrid();
    // The grid starts on the open default theme, so one step right reaches Day.
    key(ui::Key::Right);
    ASSERT_EQ(grid().chosenTheme()->name, "Day");
    key(ui::Key::Delete);
    EXPECT_EQ(libraryNames(), (std::vector<std::string> { "Tintwright", "Night" }));
    EXPECT_EQ(tileNames(), (std::vector<std::string> { "Tintwright", "Night" }));
    EXPECT_FALSE(fs::exists(ThemeLocations::forTheme("Day").themeFolder));
    EXPECT_TRUE(fs::exists(dataHome().path() / "Trash" / "info"));
    EXPECT_EQ(gallery().notice().message(), "Moved \"Day\" to the trash");

    tapSideButton(tintwright::GalleryNotice::undoTitle);
    EXPECT_EQ(libraryNames(), (std::vector<std::string> { "Tintwright", "Day", "Night" }));
    EXPECT_EQ(tileNames(), (std::vector<std::string> { "Tintwright", "Day", "Night" }));
    EXPECT_EQ(testsupport::readBytes(ThemeLocations::forTheme("Day").savedCopy()), savedBytes);
    EXPECT_TRUE(fs::exists(ThemeLocations::forTheme("Day").themePropertyList()));
    // The restored theme is chosen again, so the keyboard goes on from where the delete happened.
    EXPECT_EQ(grid().chosenTheme()->name, "Day");

    // Neither the default theme nor the open one goes.
    for (const auto& name : { "Tintwright" }) {
        ASSERT_TRUE(grid().choose(name));
        // The choice is made in code, but the key still needs the grid to have the focus.
        key(ui::Key::Delete);
        EXPECT_NE(gallery().notice().message().find("cannot be deleted"), std::string::npos) << gallery().notice().message();
    }
    ASSERT_TRUE(grid().choose("Night"));
    tapSideButton(GalleryViewController::openTitle);
    // Opening used the mouse, so the grid takes the focus again before Delete is pressed; the key
    // would otherwise go to another view.
    focusGrid();
    key(ui::Key::Delete);
    EXPECT_NE(gallery().notice().message().find("is open in the editor"), std::string::npos) << gallery().notice().message();
    EXPECT_EQ(libraryNames(), (std::vector<std::string> { "Tintwright", "Day", "Night" }));
}

TEST_F(GalleryTest, TheKeyboardWalksTheTilesAndReturnOpensTheChosenOne)
{
    for (const auto& name : { "A", "B", "C", "D", "E" })
        makeTheme(name);
    launch();
    focusGrid();
    struct Step {
        ui::Key key;
        std::string chosen;
    };
    // Two a row: Tintwright A / B C / D E.
    for (const auto& step : { Step { ui::Key::Right, "A" }, Step { ui::Key::Down, "C" }, Step { ui::Key::Left, "B" },
             Step { ui::Key::Down, "D" }, Step { ui::Key::End, "E" }, Step { ui::Key::Up, "C" }, Step { ui::Key::Home, "Tintwright" },
             Step { ui::Key::Up, "Tintwright" }, Step { ui::Key::PageDown, "D" } }) {
        key(step.key);
        EXPECT_EQ(grid().chosenTheme()->name, step.chosen);
    }
    // The tile is looked up first because it might not be in view, and a missing one then counts
    // as not chosen.
    EXPECT_EQ(tile("D") ? tile("D")->isChosen() : false, true);
    key(ui::Key::Return);
    // Nothing is unsaved, so Return opens the theme without a question.
    EXPECT_EQ(ThemeLocations::selected(), "D");
}

TEST_F(GalleryTest, TheOpenThemesTileFollowsTheEditorLive)
{
    launch();
    ui::Point point = backgroundPoint();
    // Looks the tile up again at each call, so the count comes from the tile shown now even if the
    // gallery has replaced the earlier one.
    auto failingPairs = [&] {
        core::Value dumped = core::Value::object();
        tile("Tintwright")->dumpProperties(dumped);
        return dumped["failingPairs"].get<int>();
    };
    Pixel before = sidePixel(onTile(*tile("Tintwright"), point));
    EXPECT_EQ(failingPairs(), 0);

    // A dark conversation background, under the shipped grey timestamps, which then fail.
    chooseColour("list-background-image", "#203040FF");
    Pixel after = sidePixel(onTile(*tile("Tintwright"), point));
    EXPECT_FALSE(testsupport::near(after, before, 10)) << after;
    // The expected channels are the chosen colour itself: #203040 is 0x20, 0x30 and 0x40.
    EXPECT_TRUE(testsupport::near(after, Pixel { 0x20, 0x30, 0x40, 255 }, 6)) << after;
    EXPECT_GT(failingPairs(), 0);
    // Undone, the tile is as it was.
    host->application().performShortcut(ui::Shortcut::Undo);
    // The tolerance is tighter than above because the same picture is drawn twice, with no second
    // scale to allow for.
    EXPECT_TRUE(testsupport::near(sidePixel(onTile(*tile("Tintwright"), point)), before, 2));
    EXPECT_EQ(failingPairs(), 0);
}

TEST_F(GalleryTest, PicturesAreDrawnOnlyForTheTilesThatComeIntoView)
{
    // Two digits keep the order by name the same as the order by number, so "Theme 29" is the last
    // of the 31 tiles.
    for (int index = 0; index < 30; ++index)
        makeTheme(fmt::format("Theme {:02}", index));
    launch();
    auto shown = tileNames().size();
    EXPECT_LT(shown, 12u);
    // One drawing for one tile in view: none for the themes below, and none drawn twice during
    // launch.
    EXPECT_EQ(gallery().pictures().picturesDrawn(), shown);

    // To the end in one turn of the wheel: only the last screen's tiles are drawn on the way.
    sideWindow().wheel(centerOf(grid().windowFrame()), 100000);
    auto atEnd = tileNames();
    ASSERT_FALSE(atEnd.empty());
    EXPECT_EQ(atEnd.back(), "Theme 29");
    // The sum holds only if the last screen shares no tile with the first and the rows passed on
    // the way were not drawn.
    EXPECT_EQ(gallery().pictures().picturesDrawn(), shown + atEnd.size());
    // Back at the start, the tiles drawn before are kept.
    sideWindow().wheel(centerOf(grid().windowFrame()), -100000);
    EXPECT_EQ(tileNames().front(), "Tintwright");
    // The count is unchanged after scrolling back, so the first screen came from kept pictures.
    EXPECT_EQ(gallery().pictures().picturesDrawn(), shown + atEnd.size());
}

TEST_F(GalleryTest, NewFromAPresetOrAColourAsksItsNameAndSavesItOnce)
{
    launch();
    tapSideButton(GalleryViewController::newTitle);
    auto sheet = testsupport::topmost<ui::ActionSheet>(sideWindow());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), GalleryViewController::newSheetTitle);
    tapSideButton("Ocean");
    // The theme is on disk under the preset's name before the bar asks for another, so giving up
    // at that point still leaves a theme.
    EXPECT_EQ(libraryNames(), (std::vector<std::string> { "Tintwright", "Ocean" }));
    ASSERT_TRUE(gallery().entryBar().isAsking());
    type("Sea");
    key(ui::Key::Return);
    // Naming it renames the theme just made; a second one beside Ocean would mean it had been
    // saved twice.
    EXPECT_EQ(libraryNames(), (std::vector<std::string> { "Tintwright", "Sea" }));
    auto preset = core::PropertyList::readDictionaryFile(resources / "presets" / "Ocean.plist");
    auto made = core::PropertyList::readDictionaryFile(ThemeLocations::forTheme("Sea").themePropertyList());
    ASSERT_TRUE(preset.ok() && made.ok());
    EXPECT_EQ((*made)["timestamp-text-color"], (*preset)["timestamp-text-color"]);

    // The last option, past the sheet's fold: chosen as a tap on it would.
    tapSideButton(GalleryViewController::newTitle);
    sheet = testsupport::topmost<ui::ActionSheet>(sideWindow());
    ASSERT_TRUE(sheet);
    // Finds the option by its title, since its index depends on how many presets come before it.
    for (long index = 0; index < sheet->numberOfButtons(); ++index) {
        if (sheet->buttonTitleAtIndex(index) == GalleryViewController::fromColourTitle)
            sheet->dismissWithClickedButtonIndex(index);
    }
    layout();
    ASSERT_TRUE(gallery().entryBar().isAsking());
    type("not a colour");
    key(ui::Key::Return);
    // A bad colour is answered like a bad name: a notice appears, the bar stays open and no theme
    // is made.
    EXPECT_NE(gallery().notice().message().find("is not a colour"), std::string::npos) << gallery().notice().message();
    key(ui::Key::SelectAll);
    type("#228B22");
    key(ui::Key::Return);
    // Made under the colour's code, then named.
    EXPECT_EQ(libraryNames(), (std::vector<std::string> { "Tintwright", "#228B22", "Sea" }));
    // Cancelling the naming keeps the theme under its colour code; it does not undo the making.
    tapSideButton(tintwright::GalleryEntryBar::cancelTitle);
    auto generated = core::PropertyList::readDictionaryFile(ThemeLocations::forTheme("#228B22").themePropertyList());
    ASSERT_TRUE(generated.ok());
    // The first balloon colour is the seed itself with an opaque alpha added, #228B22 becoming
    // #228B22FF.
    EXPECT_EQ((*generated)["green-balloon-colors"][0], "#228B22FF");
}

}
