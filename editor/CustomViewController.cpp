/*
 * Runs the theme editor's main screen: a table of elements between two blurred bars, a colour
 * picker or an option sheet to change one element, and a save that ends in an alert. The table and
 * the edits work through newTableSource, while a save is given predefinedDict and tableSource. An
 * edit finds its element by section and row, changes it in place, tells the listeners with a copy
 * of its earlier state, and repaints the cell if there is one. install must run before
 * viewDidLoad, which only stacks the views made there. Fades and saves complete later and hold the
 * controller weakly.
 */
#include "editor/CustomViewController.h"

#include "editor/CustomTableCell.h"
#include "editor/ProgressOverlay.h"
#include "model/HexColor.h"
#include "model/SavedCopyRecovery.h"
#include "model/TextOrder.h"
#include "model/ThemeModel.h"
#include "model/ThemePropertyList.h"
#include "picker/ColorPickerViewController.h"
#include "picker/StretchableButtonImage.h"
#include "platform/core/Log.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/DimmingOverlay.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "platform/ui/Window.h"
#include "writer/SavePipeline.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace tintwright {

namespace {

const ui::Color barTint = ui::Color::colorWithWhite(1, 0.33);
const ui::Color headerGreen { 0, 214.0 / 255.0, 68.0 / 255.0, 1 };
const ui::Color versionTextColor { 0, 0, 0, 0.5 };
// The 20 at the top and 50 at the bottom are the heights of topView and bottomView, which lie over
// the full-height table; the inset lets the first and last rows scroll clear of them. A change to
// either bar's height needs the same change here.
constexpr ui::EdgeInsets tableInset { 20, 0, 50, 0 };
constexpr std::string_view cancelTitle = "Cancel";

// The text, cut to CustomViewController::rowTextBytes at a character boundary.
std::string rowText(std::string_view text)
{
    if (text.size() <= CustomViewController::rowTextBytes)
        return std::string(text);
    std::size_t end = CustomViewController::rowTextBytes;
    // A UTF-8 continuation byte has the form 10xxxxxx, which the mask reduces to 0x80. If the
    // first byte to be cut off is one, the cut would split a character, so end moves back to that
    // character's first byte and the whole character is left out. For a three-byte character that
    // starts two bytes before the limit, end moves back by two. Reading text[end] is in range
    // because the text is longer than the limit here.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end; // not inside a character
    return std::string(text.substr(0, end));
}

void setTextColors(CustomTableCell& cell, const ui::Color& color)
{
    cell.name()->setTextColor(color);
    cell.description()->setTextColor(color);
    cell.colorLabel()->setTextColor(color);
}

// A row showing a colour: the colour as background, its hex text at the right, text readable over it.
void showColor(CustomTableCell& cell, const ui::Color& color, std::string hexText)
{
    cell.setBackgroundColor(color);
    cell.colorLabel()->setText(std::move(hexText));
    setTextColors(cell, HexColor::textColorForColor(color));
}

// A row whose colour was removed.
void showNoColor(CustomTableCell& cell)
{
    cell.setBackgroundColor(ui::Color::whiteColor());
    cell.colorLabel()->setText(" ");
    setTextColors(cell, ui::Color::blackColor());
}

// The title of the first option whose value equals the element's "value" (platform number semantics).
std::string optionTitleForValue(const ThemeElement& element)
{
    if (element.value.is_null() || !element.options)
        return {};
    for (const auto& option : *element.options) {
        if (core::valueEquals(option.value, element.value))
            return option.title;
    }
    // A value that matches no option gives an empty label, not the raw value.
    return {};
}

// Every item a fill can change is set, so nothing of an earlier row survives in a reused cell.
void fillCell(CustomTableCell& cell, const ThemeElement& element)
{
    cell.name()->setText(rowText(element.name));
    cell.description()->setText(rowText(element.description));
    std::string_view colorText = element.colorText();
    if (!colorText.empty()) {
        showColor(cell, HexColor::colorFromHexString(colorText), rowText(colorText));
        return;
    }
    // Without a colour text the row is white and its right label holds the chosen option's title.
    // A colour element that has no colour lands here too.
    cell.setBackgroundColor(ui::Color::whiteColor());
    cell.colorLabel()->setText(rowText(optionTitleForValue(element)));
    setTextColors(cell, ui::Color::blackColor());
}


}

// The controller is made under a shared_ptr because saving and closing the picker call
// shared_from_this, which needs a shared owner.
std::shared_ptr<CustomViewController> CustomViewController::initFromAppDelegate(ThemeElementList catalogue)
{
    std::shared_ptr<CustomViewController> controller(new CustomViewController());
    controller->install(std::move(catalogue));
    return controller;
}

CustomViewController::~CustomViewController()
{
    core::notice("{}", "-[CustomViewController dealloc]");
    // The table may outlive the controller inside the root view for a moment; it must not call back.
    if (tableView) {
        tableView->setDataSource(nullptr);
        tableView->setDelegate(nullptr);
    }
}

void CustomViewController::install(ThemeElementList catalogue)
{
    core::notice("{}", "-[CustomViewController install]");

    // The queue is serial, so jobs put on it run one after another and two saves cannot overlap
    // there.
    saveFileQueue = core::DispatchQueue::createSerial(std::string(saveQueueLabel));

    bgView = std::make_shared<ui::View>();
    if (auto tile = ui::Image::imageNamed("TransparentBG"))
        bgView->setBackgroundColor(ui::Color::colorWithPatternImage(tile));

    hiddenView = std::make_shared<ui::View>();

    appVersion = std::make_shared<ui::Label>();
    appVersion->setText(versionText);
    appVersion->setTextAlignment(ui::TextAlignment::Center);
    appVersion->setFont(ui::Font::systemFontOfSize(7));
    appVersion->setTextColor(versionTextColor);

    topView = std::make_shared<BlurView>();
    topView->setBlurTintColor(barTint);

    tableView = std::make_shared<ui::TableView>();
    tableView->setBackgroundColor(ui::Color::clearColor());
    // The table gets its data source before adopt fills the lists; a question asked in between
    // finds newTableSource empty and so no sections.
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->setContentInset(tableInset);

    ThemeModel model = ThemeModel::build(std::move(catalogue));
    // The notice is only stored here and viewDidAppear shows it, once the screen is up. It has to
    // be taken before the model is moved into adopt.
    if (model.unreadableSavedCopy)
        m_savedCopyNotice = SavedCopyRecovery::recover(*model.unreadableSavedCopy).alertMessage();
    adopt(std::move(model));

    bottomView = std::make_shared<BlurView>();
    bottomView->setBlurTintColor(barTint);

    saveButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    saveButton->setFrame(ui::Rect());
    saveButton->setBackgroundImage(StretchableButtonImage::named("lightGreenButton.png"), ui::ControlState::Normal);
    saveButton->setBackgroundImage(StretchableButtonImage::named("lightGreenButtonHighlight.png"), ui::ControlState::Highlighted);
    saveButton->setTitle("Save Theme", ui::ControlState::Normal);
    saveButton->titleLabel()->setFont(ui::Font::systemFontOfSize(26));
    // The controller outlives its button.
    saveButton->addTarget([this](ui::Control& sender) { saveButtonTap(sender); }, ui::ControlEvent::TouchUpInside);
    saveButton->setEnabled(true);
}

// Replaces the lists as a whole, so an index path taken earlier may now name another element or
// none. The new lists must be in place before reloadData, because the table reads its rows from
// them.
void CustomViewController::reloadFromSavedCopy(ThemeElementList catalogue)
{
    adopt(ThemeModel::build(std::move(catalogue)));
    tableView->reloadData();
    tellListeners([this](EditorListener& listener) { listener.editorDidReloadElements(tableSource); });
}

// The three parts come from one ThemeModel and are replaced together, so that what is shown and
// what is saved stem from the same build.
void CustomViewController::adopt(ThemeModel model)
{
    predefinedDict = std::move(model.predefinedDict);
    tableSource = std::move(model.tableSource);
    newTableSource = std::move(model.newTableSource);
}

core::Value CustomViewController::propertyList() const
{
    // Built afresh on each call from the same two inputs that saveWithoutCheck passes to the
    // pipeline.
    return ThemePropertyList::build(predefinedDict, tableSource);
}

void CustomViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    const auto& root = view();
    // The order of adding is the stacking order, back to front. hiddenView goes beneath the table,
    // so the version text can show through the table's clear background when the content is pulled
    // down. The two bars go above the table, so that rows scroll under their blur.
    root->addSubview(bgView);
    hiddenView->addSubview(appVersion);
    root->addSubview(hiddenView);
    root->addSubview(tableView);
    root->addSubview(topView);
    bottomView->addSubview(saveButton);
    root->addSubview(bottomView);
}

void CustomViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    hideNavigationBar();
}

void CustomViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    if (!m_savedCopyNotice)
        return;
    std::make_shared<ui::AlertView>(std::string(SavedCopyRecovery::alertTitle), std::move(*m_savedCopyNotice),
        std::string(SaveOutcome::okButtonTitle))
        ->show();
    // Moving the text out leaves the optional set, so without this reset the alert would come
    // again, with a moved-from text, each time the view appears.
    m_savedCopyNotice.reset();
}

void CustomViewController::viewDidLayoutSubviews()
{
    const auto& root = view();
    double width = root->bounds().width();
    double height = root->bounds().height();
    double centerX = root->center().x;

    bgView->setFrame(ui::Rect(0, 0, width, height));
    appVersion->setFrame(ui::Rect(0, 0, width, 20));
    hiddenView->setFrame(ui::Rect(0, 20, width, 20));
    topView->setFrame(ui::Rect(0, 0, width, 20));
    tableView->setFrame(ui::Rect(0, 0, width, height));
    // Half the centre's x, not centred on it: 80 to 260 on a 320-point screen.
    saveButton->setFrame(ui::Rect(centerX * 0.5, 5, 180, 40));
    // The button, 40 points high at y 5, sits in the middle of this 50-point bar. On a root view
    // 480 points high the bar begins at 430.
    bottomView->setFrame(ui::Rect(0, height - 50, width, 50));
}

void CustomViewController::viewWillDisappear(bool animated)
{
    core::notice("{}", "-[CustomViewController viewWillDisappear:]");
    ui::ViewController::viewWillDisappear(animated);
}

void CustomViewController::hideNavigationBar()
{
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
}

// The table

int CustomViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return static_cast<int>(newTableSource.size());
}

std::string CustomViewController::titleForHeaderInSection(ui::TableView&, int section)
{
    // An index outside the sections gives an empty title here, and no rows in
    // numberOfRowsInSection, instead of a read past the list.
    if (section < 0 || static_cast<std::size_t>(section) >= newTableSource.size())
        return {};
    return rowText(newTableSource[static_cast<std::size_t>(section)].name);
}

int CustomViewController::numberOfRowsInSection(ui::TableView&, int section)
{
    if (section < 0 || static_cast<std::size_t>(section) >= newTableSource.size())
        return 0;
    return static_cast<int>(newTableSource[static_cast<std::size_t>(section)].records.size());
}

double CustomViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return rowHeight;
}

std::string CustomViewController::searchTextForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    // This is the whole name, not the text cut by rowText, so a search can also match what the row
    // leaves out.
    auto element = elementAt(indexPath.section, indexPath.row);
    return element ? element->name : std::string();
}

void CustomViewController::willDisplayHeaderView(ui::TableView&, ui::TableViewHeaderFooterView& header, int)
{
    header.textLabel()->setTextColor(ui::Color::whiteColor());
    header.setTintColor(headerGreen);
}

std::shared_ptr<ui::TableViewCell> CustomViewController::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    // The cast gives null both for an empty queue and for a cell of another class; in either case
    // a new cell is made.
    auto cell = std::dynamic_pointer_cast<CustomTableCell>(table.dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell)
        cell = std::make_shared<CustomTableCell>(ui::TableViewCellStyle::Subtitle, cellIdentifier);
    if (auto element = elementAt(indexPath.section, indexPath.row))
        fillCell(*cell, *element);
    return cell;
}

// Gives shared ownership, so the element stays alive for the caller even if a listener replaces
// the lists while it is being told. Callers test for null, which stands for no such row.
std::shared_ptr<ThemeElement> CustomViewController::elementAt(int section, int row) const
{
    return ThemeSections::elementAt(newTableSource, section, row);
}

// Null when the table returns no cell for the row or one of another class. Callers then skip the
// repaint, and the row takes its new look from fillCell when it is next filled.
std::shared_ptr<CustomTableCell> CustomViewController::displayedCell(int section, int row) const
{
    return std::dynamic_pointer_cast<CustomTableCell>(tableView->cellForRowAtIndexPath({ section, row }));
}

// Editing

void CustomViewController::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    auto element = elementAt(indexPath.section, indexPath.row);
    if (!element)
        return;
    if (element->isOptionElement())
        startOptionChoice(*element, indexPath);
    else
        startColorEdit(*element, indexPath);
}

void CustomViewController::startColorEdit(const ThemeElement& element, ui::IndexPath indexPath)
{
    // While a picker is still fading out, no second one is made: the fading one is reused (its
    // navigation view stays faded) and its fade's completion still takes it away.
    if (!colorPickerView) {
        std::string_view colorText = element.colorText();
        // An element without a colour starts the picker at white, the same colour its row shows.
        ui::Color start = colorText.empty() ? ui::Color::whiteColor() : HexColor::colorFromHexString(colorText);
        colorPickerView = ColorPickerViewController::initWithColorSectionAndRow(start, indexPath.section, indexPath.row);
    }
    colorPickerView->view()->setFrame(view()->frame());
    colorPickerView->view()->setAlpha(1.0);
    colorPickerView->delegate = this;

    if (!colorPickerNavController) {
        colorPickerNavController = ui::NavigationController::initWithRootViewController(colorPickerView);
        colorPickerNavController->view()->setAlpha(1.0);
        colorPickerNavController->setNavigationBarHidden(true, false);
    }
    hideNavigationBar();

    // The navigation controller is joined both as a view and as a child controller; removePicker
    // has to undo both.
    view()->addSubview(colorPickerNavController->view());
    addChildViewController(colorPickerNavController);
    colorPickerNavController->didMoveToParentViewController(this);
}

void CustomViewController::startOptionChoice(const ThemeElement& element, ui::IndexPath indexPath)
{
    // The sheet reports only a button index, so the tapped row is kept here for
    // clickedButtonAtIndex.
    savedIndexPath = indexPath;
    auto sheet = std::make_shared<ui::ActionSheet>(element.name, this);

    std::vector<std::string> titles;
    if (element.options) {
        for (const auto& option : *element.options)
            titles.push_back(option.title);
    }
    // Sorting means that a button's index says nothing about the option's place in the element's
    // list, which is why the answer is matched by title.
    for (auto& title : TextOrder::sorted(std::move(titles), TextOrder::Kind::OptionTitle))
        sheet->addButtonWithTitle(std::move(title));
    // addButtonWithTitle returns the index of the button it added, which is marked as the cancel
    // button and used again by cancelChoice.
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(std::string(cancelTitle)));

    // The window holds the sheet while it shows.
    if (auto* window = ui::Application::shared()->keyWindow())
        sheet->showInView(*window);
    // The hold is weak, so cancelChoice finds nothing once the sheet is gone.
    m_choiceSheet = sheet;
}

void CustomViewController::clickedButtonAtIndex(ui::ActionSheet& actionSheet, long buttonIndex)
{
    std::string title = actionSheet.buttonTitleAtIndex(buttonIndex);
    // Cancel leaves the saved row as it is; the next startOptionChoice writes over it.
    if (title == cancelTitle || !savedIndexPath)
        return;
    ui::IndexPath indexPath = *savedIndexPath;

    // The choice belongs to the row that was tapped, whatever other element shares its name.
    auto element = elementAt(indexPath.section, indexPath.row);
    if (const ThemeOption* option = element ? element->optionTitled(title) : nullptr) {
        // Listeners get the element as it was and as it is, so the copy must be made before the
        // assignment.
        ThemeElement before = *element;
        element->value = option->value;
        tellListeners([&](EditorListener& listener) { listener.editorDidChangeElement(before, *element); });
    }

    if (auto cell = displayedCell(indexPath.section, indexPath.row))
        cell->colorLabel()->setText(title);
    savedIndexPath.reset();
}

// A preview only: the element keeps its colour while the picker is in use, and just the listeners
// hear of the new one. tellPickerClosed ends the preview.
void CustomViewController::didChangeColorSectionAndRow(ui::Color color, int32_t section, int32_t row)
{
    if (auto element = elementAt(section, row))
        tellListeners([&](EditorListener& listener) { listener.editorDidShowPickerColor(*element, color); });
}

void CustomViewController::tellPickerClosed(int32_t section, int32_t row)
{
    // An empty colour tells the listeners that the picker no longer shows one for this element.
    if (auto element = elementAt(section, row))
        tellListeners([&](EditorListener& listener) { listener.editorDidShowPickerColor(*element, std::nullopt); });
}

void CustomViewController::dismissWithNoChange()
{
    hideNavigationBar();
    // This answer comes without a section and row, so they are read from the picker, which must
    // happen before the fade takes it away.
    if (colorPickerView)
        tellPickerClosed(colorPickerView->selectedSection(), colorPickerView->selectedRow());
    fadeOutPicker({});
}

void CustomViewController::dismissWithColorSectionAndRow(ui::Color color, int32_t section, int32_t row)
{
    hideNavigationBar();
    // The text is made once, so that the stored colour and the row's label are the same.
    std::string hexText = HexColor::hexStringForColor(color);
    if (auto element = elementAt(section, row)) {
        ThemeElement before = *element;
        element->color = hexText;
        tellListeners([&](EditorListener& listener) { listener.editorDidChangeElement(before, *element); });
    }
    // The change is told before the close, so a listener that drops its preview here has already
    // heard of the new colour.
    tellPickerClosed(section, row);
    // The repaint is passed into the fade, so the row changes within the same animation that hides
    // the picker.
    fadeOutPicker([this, color, hexText, section, row] {
        if (auto cell = displayedCell(section, row))
            showColor(*cell, color, hexText);
    });
}

void CustomViewController::dismissWithNoColorSectionAndRow(int32_t section, int32_t row)
{
    hideNavigationBar();
    if (auto element = elementAt(section, row)) {
        ThemeElement before = *element;
        // An empty text marks a colour that was removed, as distinct from no text at all, which
        // means that none was chosen; applyChoice tells the two apart.
        element->color = "";
        tellListeners([&](EditorListener& listener) { listener.editorDidChangeElement(before, *element); });
    }
    tellPickerClosed(section, row);
    fadeOutPicker([this, section, row] {
        if (auto cell = displayedCell(section, row))
            showNoColor(*cell);
    });
}

// Only the alpha changes at first: the picker's views stay in the tree until removePicker runs. In
// between, startColorEdit may use the picker again, and cancelChoice takes an alpha of 0 to mean
// that it has been answered.
void CustomViewController::fadeOutPicker(std::function<void()> cellChanges)
{
    // The steps run at once, inside this call; the completion comes back after the fade, when the
    // controller may be gone, so it holds it weakly.
    std::weak_ptr<CustomViewController> weakSelf = std::static_pointer_cast<CustomViewController>(shared_from_this());
    ui::View::animate(
        fadeDuration, 0, ui::AnimationOptions::None,
        [this, cellChanges = std::move(cellChanges)] {
            if (colorPickerView)
                colorPickerView->view()->setAlpha(0);
            if (colorPickerNavController)
                colorPickerNavController->view()->setAlpha(0);
            // dismissWithNoChange passes an empty function, and calling one would throw.
            if (cellChanges)
                cellChanges();
        },
        [weakSelf](bool) {
            if (auto self = weakSelf.lock())
                self->removePicker();
        });
}

// Each pointer is tested and then cleared, so a second completion finds nothing to do. Clearing
// them also lets isAtRest return true again and makes the next startColorEdit build a new picker
// with its own section and row.
void CustomViewController::removePicker()
{
    if (colorPickerNavController) {
        colorPickerNavController->view()->removeFromSuperview();
        colorPickerNavController->removeFromParentViewController();
        colorPickerNavController.reset();
    }
    if (colorPickerView) {
        colorPickerView->view()->removeFromSuperview();
        colorPickerView->removeFromParentViewController();
        colorPickerView.reset();
    }
}

std::optional<ui::IndexPath> CustomViewController::indexPathForKey(std::string_view key) const
{
    // The search goes in table order and stops at the first match, so if a key occurs twice the
    // later row is not found. An unknown key gives nothing.
    for (int section = 0; section < static_cast<int>(newTableSource.size()); ++section) {
        const auto& records = newTableSource[static_cast<std::size_t>(section)].records;
        for (int row = 0; row < static_cast<int>(records.size()); ++row) {
            if (records[static_cast<std::size_t>(row)]->key == key)
                return ui::IndexPath { section, row };
        }
    }
    return std::nullopt;
}

// Takes over only the colour and the value from the record; the name, options and the rest stay.
// The element is found by key and not by position, so the record may be a copy from elsewhere,
// such as one a listener was given. Listeners are told just as for an edit made on screen.
void CustomViewController::applyChoice(const ThemeElement& record)
{
    auto indexPath = indexPathForKey(record.key);
    if (!indexPath)
        return;
    // The index path was just found in the same list, so the element is used without a null test.
    auto element = elementAt(indexPath->section, indexPath->row);
    ThemeElement before = *element;
    element->color = record.color;
    element->value = record.value;
    tellListeners([&](EditorListener& listener) { listener.editorDidChangeElement(before, *element); });
    auto cell = displayedCell(indexPath->section, indexPath->row);
    if (!cell)
        return;
    // As the sheet's answer, the picker's Select Color or Remove Color shows it; a colour never
    // chosen, as the row was first filled.
    if (element->isOptionElement())
        cell->colorLabel()->setText(rowText(optionTitleForValue(*element)));
    else if (element->color && element->color->empty())
        showNoColor(*cell);
    else if (element->color)
        showColor(*cell, HexColor::colorFromHexString(*element->color), *element->color);
    else
        fillCell(*cell, *element);
}

bool CustomViewController::isSaving() const
{
    // removeLoader takes the overlay out of the view tree but leaves the pointer set, so the
    // pointer alone would still say saving after the first save; having a superview is what
    // counts.
    return loadingView && loadingView->superview();
}

// Tells whether a new edit may begin. A picker that is still fading out counts as open, since its
// navigation controller is kept until the fade ends, and a table outside a window is not at rest.
bool CustomViewController::isAtRest() const
{
    if (colorPickerNavController || isSaving())
        return false;
    auto* window = tableView->window();
    if (!window)
        return false;
    // Only the window's direct subviews are searched, so an overlay placed deeper in the tree
    // would not be seen.
    const auto& top = window->subviews();
    return std::none_of(top.begin(), top.end(),
        [](const auto& view) { return dynamic_cast<const ui::DimmingOverlay*>(view.get()) != nullptr; });
}

void CustomViewController::cancelChoice()
{
    // A picker fading out has had its answer already.
    if (colorPickerNavController && colorPickerNavController->view()->alpha() > 0) {
        dismissWithNoChange();
        return;
    }
    // The sheet is closed with its cancel button's index, for which clickedButtonAtIndex changes
    // nothing.
    if (auto sheet = m_choiceSheet.lock(); sheet && sheet->isVisible())
        sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex());
}

// Saving

void CustomViewController::saveButtonTap(ui::Control&)
{
    save();
}

// Without a check the save goes ahead; a check that answers false stops it before the loader
// appears. True means only that the save was started: its outcome comes later, through
// editorDidFinishSave and the alert.
bool CustomViewController::save()
{
    if (m_saveCheck && !m_saveCheck())
        return false;
    saveWithoutCheck();
    return true;
}

void CustomViewController::saveWithoutCheck()
{
    core::notice("{}", "SAVING THEME...");
    // The loader goes up before the work starts, because it also turns off row selection and the
    // save button until the completion calls removeLoader.
    showLoaderWithLabel("Saving theme...");
    // The completion runs on the main queue later; a controller gone by then has nothing to take down.
    std::weak_ptr<CustomViewController> weakSelf = std::static_pointer_cast<CustomViewController>(shared_from_this());
    // The background is asked for anew at each save, on the calling thread, before the work is
    // handed to the queue.
    auto background = m_backgroundForSave ? m_backgroundForSave() : BackgroundChange::keep();
    SavePipeline::start(*saveFileQueue, predefinedDict, tableSource, std::move(background), [weakSelf](const SaveOutcome& outcome) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // The loader goes first, so that isSaving is already false when the listeners hear of the
        // outcome.
        self->removeLoader();
        self->tellListeners([&](EditorListener& listener) { listener.editorDidFinishSave(outcome); });
        std::make_shared<ui::AlertView>(outcome.alertTitle(), outcome.alertMessage(),
            std::string(SaveOutcome::okButtonTitle))
            ->show();
    });
}

void CustomViewController::showLoaderWithLabel(std::string label)
{
    tableView->setScrollEnabled(false);
    tableView->setAllowsSelection(false);
    saveButton->setEnabled(false);

    auto overlay = std::make_shared<ProgressOverlay>(std::move(label));
    overlay->setCenter(view()->center());
    // The label and the indicator come from the overlay; they are kept so that removeLoader can
    // take each one down.
    loadingLabel = overlay->label();
    spinningIndicator = overlay->indicator();
    loadingView = overlay;
    view()->addSubview(loadingView);
}

// Undoes showLoaderWithLabel: whatever is switched off there must be switched on here. The
// pointers stay set until the next save replaces them.
void CustomViewController::removeLoader()
{
    tableView->setScrollEnabled(true);
    tableView->setAllowsSelection(true);
    saveButton->setEnabled(true);

    if (loadingLabel)
        loadingLabel->removeFromSuperview();
    if (spinningIndicator)
        spinningIndicator->removeFromSuperview();
    if (loadingView)
        loadingView->removeFromSuperview();
}

// Opens the picker or the sheet as if the row had been tapped. It returns false for an unknown
// key, and also while a picker, a save or an overlay is up, so that a second edit does not begin
// on top of it. The row is scrolled to first, so that its cell can be there to show the answer.
bool CustomViewController::editElementWithKey(std::string_view key)
{
    auto indexPath = indexPathForKey(key);
    if (!indexPath || !isAtRest())
        return false;
    tableView->scrollToRowAtIndexPath(*indexPath);
    didSelectRowAtIndexPath(*tableView, *indexPath);
    return true;
}

// The controller does not keep a listener alive; one that has gone is dropped at the next
// tellListeners.
void CustomViewController::addListener(std::weak_ptr<EditorListener> listener)
{
    m_listeners.push_back(std::move(listener));
}

void CustomViewController::tellListeners(const std::function<void(EditorListener&)>& tell)
{
    std::erase_if(m_listeners, [](const std::weak_ptr<EditorListener>& listener) { return listener.expired(); });
    // A copy, so that a listener may add another while it is told.
    auto listeners = m_listeners;
    // Locking keeps a listener alive during its own call, and one that went away earlier in the
    // round is passed over. A listener added during the round is first told in the next one.
    for (const auto& weakListener : listeners)
        if (auto listener = weakListener.lock())
            tell(*listener);
}

}
