#pragma once

#include "editor/BlurView.h"
#include "model/EditorListener.h"
#include "model/ThemeEditor.h"
#include "model/ThemeElement.h"
#include "model/ThemeSections.h"
#include "photo/BackgroundChange.h"
#include "picker/ColorPickerViewDelegate.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Value.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <string_view>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class ActionSheet;
}

namespace tintwright {

class ColorPickerViewController;
class CustomTableCell;
struct ThemeModel;

// The editor screen: a full-screen table of the theme's elements by section over a tiled backdrop,
// with translucent bars at the top and the bottom, the bottom one holding "Save Theme". It answers the
// table, routes a tap to the colour picker (laid over the whole editor) or to a choice sheet of the
// element's options, writes the outcome into the record and the visible cell (never reloading the
// table), and runs the save under a progress overlay. Main thread only; it lives for the whole run.
//
// This header is the contract for the program's entry, which wires the editor to the window and to the
// panels beside it (they see it as a ThemeEditor). Its parts are private; tests and benchmarks look at
// them through CustomViewControllerParts.h.
class CustomViewController : public ui::ViewController,
                             public ThemeEditor,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public ui::ActionSheetDelegate,
                             public ColorPickerViewDelegate {
public:
    // The serial queue saves run on, labelled after the application's reverse-domain identifier.
    static constexpr std::string_view saveQueueLabel = "org.tintwright.Tintwright.savefilequeue2";

    // Base initialisation, then install with the catalogue's records (ElementCatalogue::readFile).
    static std::shared_ptr<CustomViewController> initFromAppDelegate(ThemeElementList catalogue);
    ~CustomViewController() override;

    // Logs "-[CustomViewController install]"; makes the save queue and the theme dictionary, the views
    // (no sizes until the first layout pass) and the model from the catalogue and the saved copy. A
    // saved copy that cannot be read is moved aside (SavedCopyRecovery), to be told at viewDidAppear.
    void install(ThemeElementList catalogue);

    // Builds the model again from the catalogue's records and the saved copy (which an import has just
    // replaced) and shows it: the rows show the saved copy's choices.
    void reloadFromSavedCopy(ThemeElementList catalogue);
    // The theme has a new name (renamed while open): the theme dictionary's "name", which the next save
    // writes. The choices stay as they are, saved or not.
    void themeDidTakeName(std::string name) { predefinedDict["name"] = std::move(name); }

    // Assembles the view tree, back to front: backdrop, version strip, table, top bar, bottom bar.
    void viewDidLoad() override;
    // Hides the navigation bar, every time.
    void viewWillAppear(bool animated) override;
    // The first time: the alert of SavedCopyRecovery, when the saved copy could not be read.
    void viewDidAppear(bool animated) override;
    // Every frame, from the root view's size.
    void viewDidLayoutSubviews() override;
    // Logs "-[CustomViewController viewWillDisappear:]".
    void viewWillDisappear(bool animated) override;

    // The table's questions. Sections are those of newTableSource, rows are 50 points high. Texts
    // longer than a row can show are cut (to rowTextBytes) before they reach a label.
    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    std::string titleForHeaderInSection(ui::TableView& tableView, int section) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    // Typing the first letters of an element's name finds its row.
    std::string searchTextForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    // White title on an opaque green band.
    void willDisplayHeaderView(ui::TableView& tableView, ui::TableViewHeaderFooterView& header, int section) override;
    // Colour element (no "options"): the picker over the editor. Option element: the choice sheet.
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // The choice sheet's answer: the option's value goes into the record of the tapped row
    // (savedIndexPath) and its title into that row's colour label; "Cancel" changes nothing.
    void clickedButtonAtIndex(ui::ActionSheet& actionSheet, long buttonIndex) override;

    // The picker's colour as it changes: passed on to the listeners (editorDidShowPickerColor).
    void didChangeColorSectionAndRow(ui::Color color, int32_t section, int32_t row) override;
    // The picker's three outcomes: record first, then a 0.3-second fade of the picker that applies the
    // cell changes as its new state, then the picker is taken away and both references dropped.
    void dismissWithNoChange() override;
    void dismissWithColorSectionAndRow(ui::Color color, int32_t section, int32_t row) override;
    void dismissWithNoColorSectionAndRow(int32_t section, int32_t row) override;

    // "Save Theme": calls save.
    void saveButtonTap(ui::Control& sender);
    // Asks the save check, when one is set; unless it holds the save back, saves as saveWithoutCheck.
    // Returns whether the save started.
    bool save();
    // Logs "SAVING THEME...", puts up the overlay and runs the save pipeline on saveFileQueue; its
    // completion takes the overlay down and shows the outcome's alert. Returns at once.
    void saveWithoutCheck();
    // Asked before every save that save() starts (none by default): false holds the save back, the check
    // having taken it over (a question about the saved copy, say, whose answer may save later).
    void setSaveCheck(std::function<bool()> check) { m_saveCheck = std::move(check); }
    // Asked at every save for what it does with the photo behind the conversation, which the desktop
    // holds beside the editor; without it a save keeps the photo as it is kept.
    void setBackgroundForSave(std::function<BackgroundChange()> background) { m_backgroundForSave = std::move(background); }

    // Puts a ProgressOverlay with the message up, centred on the editor, as its topmost view (loadingView,
    // with its loadingLabel and spinningIndicator); the table stops scrolling and selecting and "Save Theme"
    // is disabled until removeLoader takes the three down again.
    void showLoaderWithLabel(std::string label);
    void removeLoader();

    // The theme as it stands (ThemeEditor): the theme dictionary, the records flat and by section, and
    // the property list a save would write now.
    const core::Value& themeDictionary() const override { return predefinedDict; }
    const ThemeElementList& elements() const override { return tableSource; }
    const SectionList& sections() const override { return newTableSource; }
    core::Value propertyList() const override;

    // Opens the element with this "key" as a tap on its row does (the picker or the choice sheet), having
    // scrolled the table to bring the row into view. Does nothing and returns false when no row holds the
    // key, or while the picker, a sheet, an alert or the progress overlay takes the editor's touches.
    bool editElementWithKey(std::string_view key) override;
    // Puts the choice held by `record` (its colour and its option value) back into the editor's record
    // of the same key and shows it in that record's row, as when the user makes the choice; listeners
    // are told. A key the editor does not hold changes nothing.
    void applyChoice(const ThemeElement& record) override;
    // Whether nothing lies over the editor (no picker, choice sheet, alert or save under way), so that
    // a shortcut may act on it.
    bool isAtRest() const override;
    // Whether a save is under way: from save() until its outcome is shown.
    bool isSaving() const;
    // Closes the picker or the choice sheet, whichever shows, as its Cancel button does; else nothing.
    void cancelChoice();

    // Adds one that is told of every change to the theme from now on; it is dropped once it is gone.
    void addListener(std::weak_ptr<EditorListener> listener) override;

    // The parts, read-only, for tests and benchmarks (defined in CustomViewControllerParts.h).
    class Parts;
    Parts parts() const;

    static constexpr const char* versionText = "Tintwright v2.1";
    static constexpr const char* cellIdentifier = "CustomTableCell";
    static constexpr double rowHeight = 50;
    static constexpr double fadeDuration = 0.3;
    // More than any row of the widest screen shows (2048 points, two lines at the smallest font), and
    // little enough that laying it out costs nothing.
    static constexpr std::size_t rowTextBytes = 16 * 1024;

private:
    CustomViewController() = default;

    // The phone's fields, under its names. The controller owns them all; the picker and its navigation
    // controller only while they show, the overlay's views are replaced at every showLoaderWithLabel.
    std::shared_ptr<ui::View> hiddenView;          // the version strip under the status bar, holding appVersion
    std::shared_ptr<ui::Label> appVersion;         // versionText, 7 points, half-transparent black
    std::shared_ptr<ui::View> bgView;              // the tiled backdrop behind everything
    std::shared_ptr<BlurView> topView;             // the translucent bar behind the status bar
    core::Value predefinedDict;                    // the theme dictionary's fixed entries, "name" the theme's
    std::shared_ptr<ui::TableView> tableView;      // the element table, full screen
    ThemeElementList tableSource;                  // every record, in catalogue order
    SectionList newTableSource;                    // the same records by section: the table's sections
    std::shared_ptr<ColorPickerViewController> colorPickerView;      // the picker, while it shows
    std::shared_ptr<ui::NavigationController> colorPickerNavController; // the picker's container, laid over the editor
    std::shared_ptr<BlurView> bottomView;          // the translucent bar at the bottom, holding saveButton
    std::shared_ptr<ui::Button> saveButton;        // "Save Theme"
    std::shared_ptr<core::DispatchQueue> saveFileQueue; // the serial queue saves run on (saveQueueLabel)
    std::shared_ptr<ui::View> loadingView;         // the progress overlay, while a save runs
    std::shared_ptr<ui::Label> loadingLabel;       // its message
    std::shared_ptr<ui::ActivityIndicatorView> spinningIndicator; // its spinner
    std::optional<ui::IndexPath> savedIndexPath;   // the row being edited in the choice sheet
    // The alert message about an unreadable saved copy, until it has been shown.
    std::optional<std::string> m_savedCopyNotice;

    // Makes the model's theme dictionary and records the editor's own; what it found of an unreadable
    // saved copy is for the caller to act on first.
    void adopt(ThemeModel model);
    void hideNavigationBar();
    std::shared_ptr<ThemeElement> elementAt(int section, int row) const;
    // The position of the row holding the key, or none.
    std::optional<ui::IndexPath> indexPathForKey(std::string_view key) const;
    void startColorEdit(const ThemeElement& element, ui::IndexPath indexPath);
    void startOptionChoice(const ThemeElement& element, ui::IndexPath indexPath);
    // The displayed cell at the position, or null when the row is off screen.
    std::shared_ptr<CustomTableCell> displayedCell(int section, int row) const;
    // Fades the picker out, applying `cellChanges` with the new alphas, then tears it down.
    void fadeOutPicker(std::function<void()> cellChanges);
    void removePicker();
    // Tells the listeners that the picker on the element at the position closed.
    void tellPickerClosed(int32_t section, int32_t row);
    // Calls `tell` on each listener still alive.
    void tellListeners(const std::function<void(EditorListener&)>& tell);

    std::vector<std::weak_ptr<EditorListener>> m_listeners;
    std::function<bool()> m_saveCheck;
    std::function<BackgroundChange()> m_backgroundForSave;
    // The choice sheet while it shows (the window holds it).
    std::weak_ptr<ui::ActionSheet> m_choiceSheet;
};

}
