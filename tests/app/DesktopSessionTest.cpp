// The editor's desktop habits through the real program's delegate in the headless host: the question
// before a window with unsaved choices closes, the title's unsaved mark, undo and redo of choices, and
// the keyboard shortcuts.

#include "app/AppDelegate.h"
#include "app/ChangedCopyQuestion.h"
#include "app/CloseQuestion.h"
#include "editor/CustomTableCell.h"
#include "editor/CustomViewControllerParts.h"
#include "model/ThemeLocations.h"
#include "panels/GalleryViewController.h"
#include "picker/ColorPickerViewController.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Image.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/Catalogue.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderContents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Program.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/ViewSearch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using tintwright::CloseQuestion;
using tintwright::CustomViewController;

// A colour row, a row without a colour and an option row, in that order on screen.
const char* catalogue = R"([
  {"key": "tint", "name": "Tint", "description": "d", "color": "#112233FF", "options": null, "value": null, "section": "A"},
  {"key": "bare", "name": "Bare", "description": "d", "color": null, "options": null, "value": null, "section": "A"},
  {"key": "size", "name": "Size", "description": "d", "color": null, "options": {"Small": 14, "Large": 18}, "value": 14, "section": "B"}
])";

// What a row shows.
struct RowLook {
    std::string text;
    std::optional<ui::Color> background;
    // Comparing both members lets a test hold a row's whole look against an earlier one in a
    // single check.
    bool operator==(const RowLook&) const = default;
};

// Launches the program's real delegate in a HeadlessHost and works it with taps, waits and
// shortcuts, then reads the records, rows, title and files. SetUp writes the resources and sets
// the shared paths, image folder and screen before it creates the delegate and host, and TearDown
// ends the application. Tests with a table of cases call the two again for a fresh editor per
// case. Saves and picker transitions are not done at once, so tests wait on the host before
// checking their outcome.
class DesktopTest : public ::testing::Test {
public:
    void SetUp() override
    {
        auto resources = m_folder / "resources";
        std::filesystem::create_directories(resources);
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TW_SOURCE_DIR) / "resources")) {
            // Only the pictures come from the source tree; the small catalogue above takes the
            // place of the real one, so row positions are known. Overwriting is allowed because
            // SetUp can run again in the same folder, where copy_file would otherwise throw on
            // pictures already there.
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(entry.path(), resources / entry.path().filename(),
                    std::filesystem::copy_options::overwrite_existing);
        }
        testsupport::writeBytes(resources / "initialDatasource.txt", catalogue);
        // These settings belong to the process and not to the fixture, so they are set again for
        // this test's folder before the delegate is created.
        core::Paths::configure(deviceRoot(), resources);
        ui::Image::setResourceFolder(resources);
        ui::Screen::mainScreen().configure({ 320, 568 }, 2);
        delegate = std::make_shared<tintwright::AppDelegate>(testsupport::catalogueRecords(resources / "initialDatasource.txt"));
        host = std::make_unique<ui::HeadlessHost>(delegate);
        host->launch();
    }
    void TearDown() override
    {
        // The application is ended while its host still exists. The delegate pointer stays set
        // until the next SetUp replaces it or the fixture goes away.
        host->application().terminate();
        host.reset();
    }

    std::filesystem::path deviceRoot() const { return m_folder / "device"; }
    std::filesystem::path resources() const { return m_folder / "resources"; }
    std::filesystem::path savedCopy() const { return deviceRoot() / "var/mobile/Documents/Tintwright/Info.plist"; }
    // When a save goes over a copy that was changed on disk, the changed copy is expected to be
    // kept here.
    std::filesystem::path backup() const { return deviceRoot() / "var/mobile/Documents/Tintwright/Info.plist.previous"; }

    // `tintwright import` run from a terminal while the window is open: another process replaces the
    // saved copy with a theme whose tint is green and whose size is large. Returns the new saved copy.
    std::string importFromTerminal()
    {
        auto source = m_folder / "shared" / "Info.plist";
        // The theme has no entry for "bare", and both its values differ from the catalogue's, so a
        // reload is easy to tell from the starting state.
        testsupport::writeBytes(source, *core::PropertyList::toXml(core::Value { { "tint", "#00FF00FF" }, { "size", 18 } }));
        // The process gets the window's own device root and resources, so it changes the very
        // files the open editor works with.
        auto outcome = testsupport::Program::run({ TW_PROGRAM, "import", "--replace", "Tintwright", source.string(), "--device-root",
            deviceRoot().string(), "--resources", resources().string() });
        EXPECT_EQ(outcome.status, 0) << outcome.standardError;
        return testsupport::readBytes(savedCopy());
    }
    // This is the theme itself, apart from the saved copy. The import above replaces the saved
    // copy without creating this file, so its presence tells a save made in the window from an
    // import.
    std::filesystem::path themeList() const { return deviceRoot() / "var/mobile/Library/biteThemes/Tintwright/Info.plist"; }

    ui::Window& window() { return *delegate->window(); }
    CustomViewController& editor()
    {
        // Both casts are to references and throw if another controller is in the way. The call
        // still works while the picker is open, since the picker has a navigation controller of
        // its own.
        auto& navigation = dynamic_cast<ui::NavigationController&>(*window().rootViewController());
        return dynamic_cast<CustomViewController&>(*navigation.topViewController());
    }
    bool closed() { return host->application().isClosed(); }

    tintwright::ThemeElement& record(std::string_view key)
    {
        for (auto& element : editor().elements()) {
            if (element->key == key)
                return *element;
        }
        // A reference cannot be empty, so an unknown key throws and ends the test instead of
        // returning nothing.
        throw std::runtime_error("no record " + std::string(key));
    }
    std::shared_ptr<tintwright::CustomTableCell> cell(int section, int row)
    {
        // The result is null if the table has no cell at this place or the cell is of another
        // type.
        return std::dynamic_pointer_cast<tintwright::CustomTableCell>(editor().parts().tableView()->cellForRowAtIndexPath({ section, row }));
    }
    RowLook look(int section, int row)
    {
        auto shown = cell(section, row);
        // A missing cell gives an empty look, so a comparison fails with a message instead of
        // reading through null.
        return shown ? RowLook { shown->colorLabel()->text(), shown->backgroundColor() } : RowLook {};
    }

    void tapButton(ui::View& view, std::string_view title)
    {
        auto button = testsupport::findButton(view, title);
        // A fatal assertion leaves only this helper. The calling test goes on with the failure
        // recorded, and a step that relied on the tap may then fail too.
        ASSERT_TRUE(button) << "no button titled " << title;
        // The tap goes to the button's centre in window coordinates, so it passes through the
        // host's ordinary touch handling.
        host->tap(testsupport::centerOf(button->windowFrame()));
    }
    void tapRow(int section, int row)
    {
        auto shown = cell(section, row);
        ASSERT_TRUE(shown);
        host->tap(testsupport::centerOf(shown->windowFrame()));
    }
    template<typename Overlay>
    std::shared_ptr<Overlay> topmost()
    {
        return testsupport::topmost<Overlay>(window());
    }
    void dismissAlert()
    {
        auto alert = topmost<ui::AlertView>();
        // A missing alert is a failure here, so callers also claim that one is showing.
        ASSERT_TRUE(alert);
        tapButton(*alert, "OK");
    }

    // The user's three choices, each through its own screen.
    void pickPreset(int row, std::string_view preset)
    {
        // Colour rows are in section 0. Tapping a preset alone leaves the record as it was;
        // "Select Color" commits it. The waits let the picker open and close.
        tapRow(0, row);
        host->wait(0.5);
        tapButton(*editor().parts().colorPickerView()->view(), preset);
        tapButton(*editor().parts().colorPickerView()->view(), "Select Color");
        host->wait(0.5);
    }
    void removeColor(int row)
    {
        tapRow(0, row);
        host->wait(0.5);
        // Removing a colour takes effect without a tap on "Select Color".
        tapButton(*editor().parts().colorPickerView()->view(), "Remove Color");
        host->wait(0.5);
    }
    void chooseSize(std::string_view title)
    {
        // The option row is the single row of section 1, and its sheet can be used without a wait.
        tapRow(1, 0);
        auto sheet = topmost<ui::ActionSheet>();
        ASSERT_TRUE(sheet);
        tapButton(*sheet, title);
    }
    void saveAndSettle()
    {
        // The wait lets the save finish and its alert appear. The alert's title is not looked at,
        // so a test that cares about the outcome has to check the files or the history.
        host->shortcut(ui::Shortcut::Save);
        host->wait(2);
        dismissAlert();
    }

    // Being declared before the delegate and the host, the capture is created ahead of them and
    // destroyed after them.
    testsupport::LogCapture log;
    std::shared_ptr<tintwright::AppDelegate> delegate;
    std::unique_ptr<ui::HeadlessHost> host;

private:
    testsupport::TemporaryFolder m_folder;
};

TEST_F(DesktopTest, ClosingAsksOnlyWhileChoicesAreUnsaved)
{
    struct Case {
        const char* name;
        // This brings the freshly launched editor into the state in which closing is tried.
        std::function<void(DesktopTest&)> before;
        bool asks;
    };
    const Case cases[] = {
        { "nothing chosen", [](DesktopTest&) { }, false },
        { "a colour chosen", [](DesktopTest& t) { t.pickPreset(0, "Red"); }, true },
        { "an option chosen", [](DesktopTest& t) { t.chooseSize("Large"); }, true },
        { "the same option again", [](DesktopTest& t) { t.chooseSize("Small"); }, false },
        { "a choice undone", [](DesktopTest& t) { t.chooseSize("Large"); t.host->shortcut(ui::Shortcut::Undo); }, false },
        { "undone and redone", [](DesktopTest& t) {
             t.chooseSize("Large");
             t.host->shortcut(ui::Shortcut::Undo);
             // The redo makes the choice count as unsaved again, unlike the undone case before it.
             t.host->shortcut(ui::Shortcut::Redo);
         }, true },
        { "a choice saved", [](DesktopTest& t) { t.chooseSize("Large"); t.saveAndSettle(); }, false },
        { "saved, then undone", [](DesktopTest& t) {
             t.chooseSize("Large");
             t.saveAndSettle();
             // The file holds Large, so going back to Small is itself an unsaved change.
             t.host->shortcut(ui::Shortcut::Undo);
         }, true },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // GoogleTest has already called SetUp, so the running application is ended first. Removing
        // the device root keeps one case's saved theme from being loaded in the next.
        TearDown();
        std::filesystem::remove_all(deviceRoot());
        SetUp();
        testCase.before(*this);
        host->close();
        auto question = topmost<ui::AlertView>();
        // The window closes at once exactly when no question is put.
        EXPECT_EQ(closed(), !testCase.asks);
        ASSERT_EQ(question != nullptr, testCase.asks);
        if (question) {
            EXPECT_EQ(question->title(), CloseQuestion::title);
            EXPECT_EQ(question->message(), CloseQuestion::message);
            for (auto title : { "Save", "Don't Save", "Cancel" })
                EXPECT_TRUE(testsupport::findButton(*question, title)) << title;
        }
    }
}

TEST_F(DesktopTest, CancelKeepsTheWindowAndTheChoiceAndAsksAgainNextTime)
{
    chooseSize("Large");
    host->shortcut(ui::Shortcut::Close);
    tapButton(*topmost<ui::AlertView>(), "Cancel");
    host->wait(1);
    EXPECT_FALSE(closed());
    EXPECT_FALSE(topmost<ui::AlertView>());
    // The record holds the option's value, 18, and not its title "Large".
    EXPECT_EQ(record("size").value, 18);
    EXPECT_FALSE(std::filesystem::exists(themeList()));

    host->close();
    EXPECT_TRUE(topmost<ui::AlertView>());
    // A second request while it shows puts up no second question.
    host->close();
    int questions = 0;
    // Each alert adds one, since the comparison counts as 0 or 1. A second question would sit
    // beside the first among the window's subviews.
    for (const auto& child : window().subviews())
        questions += std::dynamic_pointer_cast<ui::AlertView>(child) != nullptr;
    EXPECT_EQ(questions, 1);
}

TEST_F(DesktopTest, DontSaveClosesAndLeavesEveryFileAsItWas)
{
    chooseSize("Large");
    saveAndSettle();
    // The snapshot is taken after a real save, so there are files that a wrong write could change.
    auto before = testsupport::folderContents(deviceRoot());
    ASSERT_FALSE(before.empty());

    pickPreset(0, "Red");
    host->close();
    tapButton(*topmost<ui::AlertView>(), "Don't Save");
    EXPECT_TRUE(closed());
    // This gives a late write time to show up before the folders are compared.
    host->wait(1);
    EXPECT_EQ(testsupport::folderContents(deviceRoot()), before);
}

TEST_F(DesktopTest, SaveWritesTheChoicesThenCloses)
{
    pickPreset(0, "Red");
    host->close();
    tapButton(*topmost<ui::AlertView>(), "Save");
    // The close has to wait for the save, so the window is still open here and closed only after
    // the wait below.
    EXPECT_FALSE(closed()) << "closed before the save finished";
    host->wait(2);
    EXPECT_TRUE(closed());
    std::string written = testsupport::readBytes(themeList());
    EXPECT_NE(written.find("#FF0000FF"), std::string::npos) << written;
}

TEST_F(DesktopTest, AFailedSaveShowsItsAlertAndKeepsTheWindow)
{
    pickPreset(0, "Red");
    std::filesystem::create_directories(deviceRoot() / "var/mobile/Library");
    // A plain file now stands where the themes folder has to be, so the theme's folder cannot be
    // made and the save fails.
    std::ofstream(deviceRoot() / "var/mobile/Library/biteThemes") << "in the way";
    host->close();
    tapButton(*topmost<ui::AlertView>(), "Save");
    host->wait(2);
    EXPECT_FALSE(closed());
    auto alert = topmost<ui::AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Not Saved");
    // The failed save must not count the red as saved, or the next close would lose it without
    // asking.
    EXPECT_TRUE(delegate->desktopSession()->history().hasUnsavedChoices());
}

TEST_F(DesktopTest, AClosingDuringASaveWaitsForItsOutcome)
{
    // Saved: nothing is left unsaved, so the window closes without a question once the save is done.
    pickPreset(0, "Red");
    host->shortcut(ui::Shortcut::Save);
    // There is no wait between the shortcut and the close, so the request arrives while the save
    // is still under way.
    host->close();
    EXPECT_FALSE(closed()) << "closed while the save was under way";
    EXPECT_FALSE(topmost<ui::AlertView>());
    host->wait(2);
    EXPECT_TRUE(closed());
    EXPECT_NE(testsupport::readBytes(themeList()).find("#FF0000FF"), std::string::npos);
}

TEST_F(DesktopTest, AClosingDuringASaveThatFailsAsksOnceTheSaveIsDone)
{
    pickPreset(0, "Red");
    // The same obstacle as in the failed save above, a file in place of the themes folder, is put
    // up before the save starts.
    std::filesystem::create_directories(deviceRoot() / "var/mobile/Library");
    std::ofstream(deviceRoot() / "var/mobile/Library/biteThemes") << "in the way";
    host->shortcut(ui::Shortcut::Save);
    host->close();
    host->wait(2);
    EXPECT_FALSE(closed());
    std::vector<std::string> titles;
    for (const auto& view : window().subviews())
        if (auto alert = std::dynamic_pointer_cast<ui::AlertView>(view))
            titles.push_back(alert->title());
    // Both have to be there: the question that the close was waiting to ask, and the save's own
    // alert after it among the subviews.
    EXPECT_EQ(titles, (std::vector<std::string> { std::string(CloseQuestion::title), "Not Saved" }));
}

TEST_F(DesktopTest, TheTitleIsTheThemesNameMarkedWhileChoicesAreUnsaved)
{
    EXPECT_EQ(window().title(), "Tintwright");
    chooseSize("Large");
    EXPECT_EQ(window().title(), "*Tintwright");
    saveAndSettle();
    EXPECT_EQ(window().title(), "Tintwright");
    host->shortcut(ui::Shortcut::Undo);
    EXPECT_EQ(window().title(), "*Tintwright");
    host->shortcut(ui::Shortcut::Redo);
    // Redoing returns to the state that was saved, so the mark goes. It depends on the difference
    // from the saved state, not on the number of steps taken.
    EXPECT_EQ(window().title(), "Tintwright");
}

TEST_F(DesktopTest, UndoAndRedoPutRecordsAndRowsBackExactlyAsTheChoicesLeftThem)
{
    struct State {
        // The optional keeps a colour that is null in the catalogue apart from one that was
        // removed, which is an empty string.
        std::optional<std::string> tint, bare;
        core::Value size;
        RowLook tintRow, bareRow, sizeRow;
        bool operator==(const State&) const = default;
    };
    auto state = [&] {
        return State { record("tint").color, record("bare").color, record("size").value, look(0, 0), look(0, 1), look(1, 0) };
    };
    // Entry 0 is the starting state and entry i the state after choice i, so three choices give
    // four entries.
    std::vector<State> states { state() };
    pickPreset(1, "Blue");
    states.push_back(state());
    removeColor(0);
    states.push_back(state());
    chooseSize("Large");
    states.push_back(state());
    // These make sure that the three choices took effect; otherwise four equal states would let
    // the loops below pass.
    ASSERT_EQ(states[1].bare, "#0000FFFF");
    ASSERT_EQ(states[2].tint, "");
    ASSERT_EQ(states[3].size, 18);

    // The first pass has i at 3 and expects entry 2, with the colour removed but the size still
    // 14; the last expects entry 0.
    for (size_t i = states.size() - 1; i > 0; --i) {
        host->shortcut(ui::Shortcut::Undo);
        EXPECT_EQ(state(), states[i - 1]) << "after undoing to step " << i - 1;
    }
    host->shortcut(ui::Shortcut::Undo);
    EXPECT_EQ(state(), states[0]) << "undo with nothing left changed something";
    for (size_t i = 1; i < states.size(); ++i) {
        host->shortcut(ui::Shortcut::Redo);
        EXPECT_EQ(state(), states[i]) << "after redoing step " << i;
    }
    // With nothing left to redo, this one has to change nothing.
    host->shortcut(ui::Shortcut::Redo);
    EXPECT_EQ(state(), states.back());

    // A new choice after an undo drops what could have been redone; the same choice made again is none.
    host->shortcut(ui::Shortcut::Undo);
    chooseSize("Small");
    // The undo put the size back to 14, so choosing Small changed nothing and Large can still be
    // redone.
    EXPECT_TRUE(delegate->desktopSession()->history().canRedo());
    pickPreset(0, "Red");
    host->shortcut(ui::Shortcut::Redo);
    // Red was a real choice and dropped that redo, so the size stays 14 instead of going to 18.
    EXPECT_EQ(record("size").value, 14);
    host->shortcut(ui::Shortcut::Undo);
    // Undoing Red goes back to the removed colour, an empty string, and not to the catalogue's
    // colour, because the removal is still in the history.
    EXPECT_EQ(record("tint").color, "");
}

TEST_F(DesktopTest, UndoAcrossASaveLeavesUnsavedChoicesThatTheNextSaveWrites)
{
    pickPreset(0, "Red");
    saveAndSettle();
    ASSERT_NE(testsupport::readBytes(themeList()).find("#FF0000FF"), std::string::npos);
    host->shortcut(ui::Shortcut::Undo);
    EXPECT_EQ(record("tint").color, "#112233FF");
    // The file holds red while the record is back at the catalogue's colour, so the undo counts as
    // unsaved.
    EXPECT_TRUE(delegate->desktopSession()->history().hasUnsavedChoices());
    saveAndSettle();
    EXPECT_NE(testsupport::readBytes(themeList()).find("#112233FF"), std::string::npos);
    EXPECT_FALSE(delegate->desktopSession()->history().hasUnsavedChoices());
}

TEST_F(DesktopTest, ControlSSavesAsSaveThemeDoesButNotUnderThePicker)
{
    tapRow(0, 0);
    host->wait(0.5);
    // With the picker open, the shortcut must not write a theme or leave a save waiting for later.
    host->shortcut(ui::Shortcut::Save);
    host->wait(2);
    EXPECT_FALSE(std::filesystem::exists(themeList()));

    host->shortcut(ui::Shortcut::Cancel);
    host->wait(0.5);
    host->shortcut(ui::Shortcut::Save);
    host->wait(2);
    // No choice was made before this save, and the theme is still written, as it is with Save
    // Theme.
    EXPECT_TRUE(std::filesystem::exists(themeList()));
    auto alert = topmost<ui::AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Saved");
}

TEST_F(DesktopTest, EscapeCancelsThePickerAndTheSheetAsTheirCancelButtonsDo)
{
    tapRow(0, 0);
    host->wait(0.5);
    tapButton(*editor().parts().colorPickerView()->view(), "Red");
    host->shortcut(ui::Shortcut::Cancel);
    host->wait(0.5);
    EXPECT_FALSE(editor().parts().colorPickerView());
    EXPECT_FALSE(editor().parts().colorPickerNavController());
    // Red was tapped but not confirmed, so Escape drops it from both the record and the row.
    EXPECT_EQ(record("tint").color, "#112233FF");
    EXPECT_EQ(look(0, 0).text, "#112233FF");

    tapRow(1, 0);
    ASSERT_TRUE(topmost<ui::ActionSheet>());
    host->shortcut(ui::Shortcut::Cancel);
    // The sheet goes away at once, so no wait is needed before looking.
    EXPECT_FALSE(topmost<ui::ActionSheet>());
    EXPECT_EQ(record("size").value, 14);
    EXPECT_EQ(look(1, 0).text, "Small");
    EXPECT_FALSE(delegate->desktopSession()->history().hasUnsavedChoices());

    // With nothing open it does nothing at all.
    auto tree = host->dump();
    host->shortcut(ui::Shortcut::Cancel);
    // Comparing the whole view tree catches a change that a check of single views could miss.
    EXPECT_EQ(host->dump(), tree);
}

TEST_F(DesktopTest, EscapeAnswersAnAlertAsItsCancelButtonDoesBeforeAnythingUnderIt)
{
    // The close question over the open picker: Escape is its Cancel, and the picker stays as it was.
    chooseSize("Large");
    tapRow(0, 0);
    host->wait(0.5);
    tapButton(*editor().parts().colorPickerView()->view(), "Red");
    host->close();
    ASSERT_TRUE(topmost<ui::AlertView>());
    host->shortcut(ui::Shortcut::Cancel);
    host->wait(1);
    EXPECT_FALSE(closed());
    EXPECT_FALSE(topmost<ui::AlertView>());
    // The Escape that answered the question must not have reached the picker beneath it as well.
    ASSERT_TRUE(editor().parts().colorPickerView());
    // What is unsaved here is Large; the red in the picker was not confirmed.
    EXPECT_TRUE(delegate->desktopSession()->history().hasUnsavedChoices());
    host->close();
    EXPECT_TRUE(topmost<ui::AlertView>()) << "the question is asked again";
    // This answers the second question, so that the next Escape finds the picker on top.
    host->shortcut(ui::Shortcut::Cancel);

    // The next Escape reaches the picker, and the one after that the "Saved" alert's only button.
    host->shortcut(ui::Shortcut::Cancel);
    host->wait(0.5);
    EXPECT_FALSE(editor().parts().colorPickerView());
    EXPECT_EQ(record("tint").color, "#112233FF");
    host->shortcut(ui::Shortcut::Save);
    host->wait(2);
    auto saved = topmost<ui::AlertView>();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->title(), "Saved");
    host->shortcut(ui::Shortcut::Cancel);
    host->wait(1);
    EXPECT_FALSE(topmost<ui::AlertView>());
    EXPECT_FALSE(closed());
    EXPECT_FALSE(delegate->desktopSession()->history().hasUnsavedChoices());
}

TEST_F(DesktopTest, ADroppedThemeLeavesTheWindowsChoicesAndOpenedStartsAFreshHistory)
{
    chooseSize("Large");
    saveAndSettle();
    // The copy lies beside the device root, so to the program it is a theme from elsewhere. It
    // holds size 18 and the catalogue's tint, which is how the opened theme is recognised below.
    auto shared = deviceRoot().parent_path() / "shared-theme";
    std::filesystem::copy(themeList().parent_path(), shared, std::filesystem::copy_options::recursive);
    pickPreset(0, "Red");
    ASSERT_EQ(window().title(), "*Tintwright");
    auto red = record("tint").color;

    // Dropping the folder does not replace what the window holds: the red, the mark and the undo
    // step have to stay.
    delegate->openFile(host->application(), shared);
    host->layout();
    EXPECT_EQ(record("tint").color, red);
    EXPECT_EQ(window().title(), "*Tintwright");
    EXPECT_TRUE(delegate->desktopSession()->history().canUndo());

    delegate->gallery()->openTheme();
    host->layout();
    // Opening the theme puts the unsaved red at stake, so there is a question to answer first.
    // Discarding lets the theme open without saving.
    tapButton(*topmost<ui::AlertView>(), tintwright::CloseQuestion::discardTitle);
    host->layout();
    EXPECT_EQ(record("size").value, 18);
    EXPECT_EQ(record("tint").color, "#112233FF");
    // The name Tintwright is already taken on this device root, so the dropped theme goes by a
    // name of its own.
    EXPECT_EQ(window().title(), "Tintwright 2");
    const auto& history = delegate->desktopSession()->history();
    EXPECT_FALSE(history.hasUnsavedChoices());
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    host->close();
    EXPECT_TRUE(closed());
    // The selection is reached through static calls and not through the fixture, so it is put back
    // for the tests that run after this one.
    tintwright::ThemeLocations::select(std::string(tintwright::ThemeLocations::defaultThemeName));
}

// A theme imported from a terminal while the window holds an unsaved choice: the save asks before it
// writes the window's older choices over the import, and each answer does what it says.
TEST_F(DesktopTest, ASaveOverASavedCopyChangedOnDiskAsksAndEachAnswerDoesWhatItSays)
{
    using tintwright::ChangedCopyQuestion;
    struct Case {
        std::string_view answer;
        std::optional<std::string> tint; // the record's colour afterwards
        bool themeWritten;               // with the window's red
        bool importKeptAsBackup;
        std::optional<std::string> alert;
    };
    // Cancelling keeps the window's red and writes nothing, reloading takes the import's green,
    // and saving over writes the red and keeps the import as the backup.
    const Case cases[] = {
        { ChangedCopyQuestion::cancelTitle, "#FF0000FF", false, false, std::nullopt },
        { ChangedCopyQuestion::reloadTitle, "#00FF00FF", false, false, std::nullopt },
        { ChangedCopyQuestion::saveOverTitle, "#FF0000FF", true, true, "Saved" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.answer);
        TearDown();
        std::filesystem::remove_all(deviceRoot());
        SetUp();
        pickPreset(0, "Red");
        // The import has to come after the editor has loaded and a colour was picked, so that the
        // window's idea of the saved copy is out of date.
        auto imported = importFromTerminal();

        host->shortcut(ui::Shortcut::Save);
        auto question = topmost<ui::AlertView>();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->title(), ChangedCopyQuestion::title);
        EXPECT_EQ(question->message(), ChangedCopyQuestion::message);
        for (auto title : { ChangedCopyQuestion::reloadTitle, ChangedCopyQuestion::saveOverTitle, ChangedCopyQuestion::cancelTitle })
            EXPECT_TRUE(testsupport::findButton(*question, title)) << title;
        // The save must not start while the question is open, or the answer would come too late.
        EXPECT_FALSE(editor().isSaving());

        tapButton(*question, testCase.answer);
        // The wait is needed by the answer that saves; for the other two it gives an unwanted
        // write or alert time to appear.
        host->wait(2);
        auto alert = topmost<ui::AlertView>();
        // A missing alert becomes an empty optional, so one comparison covers both the answers
        // that end quietly and the one that ends with "Saved".
        EXPECT_EQ(alert ? std::optional<std::string>(alert->title()) : std::nullopt, testCase.alert);
        EXPECT_EQ(record("tint").color, testCase.tint);
        EXPECT_EQ(look(0, 0).text, *testCase.tint);
        EXPECT_EQ(std::filesystem::exists(themeList()), testCase.themeWritten);
        if (testCase.themeWritten) {
            EXPECT_NE(testsupport::readBytes(savedCopy()).find("#FF0000FF"), std::string::npos);
            EXPECT_NE(testsupport::readBytes(themeList()).find("#FF0000FF"), std::string::npos);
        } else {
            EXPECT_EQ(testsupport::readBytes(savedCopy()), imported) << "the import stays the saved copy";
        }
        EXPECT_EQ(std::filesystem::exists(backup()), testCase.importKeptAsBackup);
        if (testCase.importKeptAsBackup) {
            // The backup has to be the import byte for byte, so that saving over it loses nothing.
            EXPECT_EQ(testsupport::readBytes(backup()), imported);
        }
    }
}

TEST_F(DesktopTest, TheSavedCopyIsCheckedWhenTheWindowGainsTheFocusOnceForEachChange)
{
    // Unchanged (or changed by the window's own save): no question, and a save shows what it always did.
    host->focus();
    EXPECT_FALSE(topmost<ui::AlertView>());
    chooseSize("Large");
    host->shortcut(ui::Shortcut::Save);
    EXPECT_FALSE(topmost<ui::AlertView>()) << "the save went ahead";
    host->wait(2);
    ASSERT_TRUE(topmost<ui::AlertView>());
    EXPECT_EQ(topmost<ui::AlertView>()->title(), "Saved");
    dismissAlert();
    // The save has just changed the copy on disk, but the window made that change itself and must
    // not ask about it.
    host->focus();
    EXPECT_FALSE(topmost<ui::AlertView>());

    importFromTerminal();
    host->focus();
    auto question = topmost<ui::AlertView>();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title(), tintwright::ChangedCopyQuestion::title);
    tapButton(*question, "Cancel");
    // Answered: coming back to the window does not ask again about the same change, but a save does.
    host->focus();
    EXPECT_FALSE(topmost<ui::AlertView>());
    // Cancelling settled the matter for gaining the focus only. A save would still overwrite the
    // import, so it has to ask again.
    host->shortcut(ui::Shortcut::Save);
    ASSERT_TRUE(topmost<ui::AlertView>());
    EXPECT_EQ(topmost<ui::AlertView>()->title(), tintwright::ChangedCopyQuestion::title);
    tapButton(*topmost<ui::AlertView>(), "Reload");
    // After reloading, the window and the disk agree again, so coming back raises no question.
    host->focus();
    EXPECT_FALSE(topmost<ui::AlertView>());
    EXPECT_FALSE(delegate->desktopSession()->history().hasUnsavedChoices());
}

}
