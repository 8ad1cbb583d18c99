// Every action by keyboard, through the headless host and its script on the shipped catalogue, with the
// live preview beside the editor: the focus chain, the list's keys, the picker's wheel and sliders, sheets
// and alerts, the preview's parts; and that the mouse alone draws and dumps as it did.

#include "app/AppDelegate.h"
#include "app/CloseQuestion.h"
#include "panels/PreviewView.h"
#include "panels/PreviewViewController.h"
#include "editor/CustomViewControllerParts.h"
#include "model/EditorListener.h"
#include "model/HexColor.h"
#include "model/ThemeSections.h"
#include "picker/ColorPickerViewController.h"
#include "platform/colorwheel/BrightnessSlider.h"
#include "platform/colorwheel/ColorWheel.h"
#include "platform/colorwheel/OpacitySlider.h"
#include "platform/core/Paths.h"
#include "platform/graphics/ColorHexText.h"
#include "platform/graphics/Image.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/hosts/ScriptRunner.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActionSheetOptionList.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "preview/ThemeBindings.h"
#include "tests/support/Catalogue.h"
#include "tests/support/PixelSampling.h"
#include "tests/support/Printing.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/ViewSearch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::centerOf;

const std::filesystem::path resources = std::filesystem::path(TW_SOURCE_DIR) / "resources";

// Every colour the picker reported to the editor's listeners, in order.
struct PickerColors : tintwright::EditorListener {
    void editorDidShowPickerColor(const tintwright::ThemeElement&, std::optional<ui::Color> color) override
    {
        if (color)
            colors.push_back(*color);
    }
    std::vector<ui::Color> colors;
};

// The dump's objects that carry `key`, depth first.
void collect(const core::Value& view, std::string_view key, std::vector<core::Value>& found)
{
    if (view.contains(key))
        found.push_back(view);
    for (const auto& child : view["children"])
        collect(child, key, found);
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One host at a time: a test that starts again ends the last one first.
        host.reset();
        delegate.reset();
        core::Paths::configure(root.path(), resources);
        ui::Image::setResourceFolder(resources);
        ui::Screen::mainScreen().configure({ 320, 568 }, 2);
        delegate = std::make_shared<tintwright::AppDelegate>(testsupport::catalogueRecords(resources / "initialDatasource.txt"));
        host = std::make_unique<ui::HeadlessHost>(delegate);
        host->launch();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(delegate->window()->rootViewController());
        editor = std::dynamic_pointer_cast<tintwright::CustomViewController>(navigation->topViewController());
        ASSERT_TRUE(editor);
        editor->addListener(pickerColors);
    }

    void TearDown() override
    {
        host->wait(1);
        host->application().terminate();
    }

    // Runs script lines, as `tintwright --headless` does.
    void run(std::initializer_list<std::string_view> lines)
    {
        std::ostringstream output;
        ui::ScriptRunner runner(*host, output);
        for (auto line : lines)
            runner.runLine(line);
    }

    // The views the dump marks as focused (one at most).
    std::vector<core::Value> focusedInDump()
    {
        std::vector<core::Value> found;
        collect(host->dump(), "focused", found);
        return found;
    }
    std::string focusedClass()
    {
        auto focused = focusedInDump();
        return focused.size() == 1 ? focused[0]["class"].get<std::string>() : std::string("(none)");
    }

    std::optional<ui::IndexPath> focusedRow()
    {
        std::vector<core::Value> found;
        collect(host->dump(), "focusedRow", found);
        if (found.size() != 1)
            return std::nullopt;
        return ui::IndexPath { found[0]["focusedRow"][0].get<int>(), found[0]["focusedRow"][1].get<int>() };
    }

    // Whether the row's cell shows whole between the bars and under its section's header.
    bool rowInView(ui::IndexPath indexPath)
    {
        auto cell = editor->parts().tableView()->cellForRowAtIndexPath(indexPath);
        if (!cell)
            return false;
        ui::Rect frame = cell->windowFrame();
        return frame.minY() >= 20 + ui::TableView::sectionHeaderHeight - 1e-9
            && frame.maxY() <= delegate->window()->bounds().height() - 50 + 1e-9;
    }

    const tintwright::ThemeElement& elementAt(ui::IndexPath indexPath)
    {
        return *tintwright::ThemeSections::elementAt(editor->sections(), indexPath.section, indexPath.row);
    }

    // All rows in reading order.
    std::vector<ui::IndexPath> rows()
    {
        std::vector<ui::IndexPath> all;
        for (int section = 0; section < static_cast<int>(editor->sections().size()); ++section) {
            for (int row = 0; row < static_cast<int>(editor->sections()[static_cast<size_t>(section)].records.size()); ++row)
                all.push_back({ section, row });
        }
        return all;
    }

    // The lines that bring the keyboard from nothing to the row (Tab, then Down as often as it takes).
    std::vector<std::string> linesToRow(ui::IndexPath target)
    {
        std::vector<std::string> lines { "key tab" };
        for (auto indexPath : rows()) {
            if (indexPath == target)
                break;
            lines.push_back("key down");
        }
        return lines;
    }
    void runLines(const std::vector<std::string>& lines)
    {
        std::ostringstream output;
        ui::ScriptRunner runner(*host, output);
        for (const auto& line : lines)
            runner.runLine(line);
    }

    // The first row holding a colour element, and the option element with the most options.
    ui::IndexPath firstColorRow()
    {
        for (auto indexPath : rows()) {
            if (!elementAt(indexPath).isOptionElement())
                return indexPath;
        }
        throw std::runtime_error("no colour row");
    }
    ui::IndexPath largestOptionRow()
    {
        std::optional<ui::IndexPath> best;
        for (auto indexPath : rows()) {
            const auto& element = elementAt(indexPath);
            if (element.isOptionElement() && (!best || element.options->size() > elementAt(*best).options->size()))
                best = indexPath;
        }
        if (!best)
            throw std::runtime_error("no option row");
        return *best;
    }

    tintwright::ColorPickerViewController& picker()
    {
        if (!editor->parts().colorPickerView())
            throw std::runtime_error("the picker is not open");
        return *editor->parts().colorPickerView();
    }

    tintwright::PreviewView& previewView()
    {
        auto controller = delegate->previewController();
        return *controller->previewView();
    }

    testsupport::TemporaryFolder root;
    std::shared_ptr<tintwright::AppDelegate> delegate;
    std::unique_ptr<ui::HeadlessHost> host;
    std::shared_ptr<tintwright::CustomViewController> editor;
    std::shared_ptr<PickerColors> pickerColors { std::make_shared<PickerColors>() };
};

TEST_F(KeyboardTest, TheListsKeysMoveTheFocusedRowAndKeepItInView)
{
    auto all = rows();
    ASSERT_GT(all.size(), 12u) << "the shipped catalogue is longer than a screen";
    // A page: the rows that show between the bars under one header.
    long page = static_cast<long>((568 - 20 - 50 - ui::TableView::sectionHeaderHeight) / tintwright::CustomViewController::rowHeight);
    auto indexOf = [&](ui::IndexPath indexPath) { return std::find(all.begin(), all.end(), indexPath) - all.begin(); };
    // The next row after `from` (round the end) whose name starts with the letter, as typing finds it.
    auto nextNamed = [&](char letter, long from) {
        for (size_t step = 1; step <= all.size(); ++step) {
            auto indexPath = all[(static_cast<size_t>(from) + step) % all.size()];
            if (std::tolower(static_cast<unsigned char>(elementAt(indexPath).name.front())) == letter)
                return indexPath;
        }
        return all[static_cast<size_t>(from)];
    };
    struct Case {
        std::vector<std::string_view> lines;
        ui::IndexPath expected;
    } cases[] = {
        { { "key tab" }, all[0] },
        { { "key tab", "key down", "key down", "key up" }, all[1] },
        { { "key tab", "key up" }, all[0] },
        { { "key tab", "key end" }, all.back() },
        { { "key tab", "key end", "key down" }, all.back() },
        { { "key tab", "key end", "key home" }, all[0] },
        { { "key tab", "key pagedown" }, all[static_cast<size_t>(page)] },
        { { "key tab", "key pagedown", "key pagedown", "key pageup" }, all[static_cast<size_t>(page)] },
        { { "key tab", "key r" }, nextNamed('r', 0) },
        { { "key tab", "key r", "wait 2", "key r" }, nextNamed('r', indexOf(nextNamed('r', 0))) },
        { { "key tab", "key R", "key r" }, nextNamed('r', indexOf(nextNamed('r', 0))) },
        // Shift+Tab back from the Save button keeps the row.
        { { "key tab", "key down", "key tab", "key shift+tab" }, all[1] },
    };
    bool first = true;
    for (const auto& c : cases) {
        if (!std::exchange(first, false)) {
            TearDown();
            SetUp();
        }
        std::string script;
        for (auto line : c.lines)
            script += std::string(line) + "; ";
        std::ostringstream output;
        ui::ScriptRunner runner(*host, output);
        for (auto line : c.lines)
            runner.runLine(line);
        EXPECT_EQ(focusedClass(), "TableView") << script;
        EXPECT_EQ(focusedRow(), c.expected) << script;
        EXPECT_TRUE(rowInView(c.expected)) << script;
    }
}

TEST_F(KeyboardTest, TypedLettersFindARowByTheStartOfItsName)
{
    // A name's first letters typed together find the first row after the focused one that starts with
    // them, past rows that share only the first letter; a space typed among them belongs to the name.
    auto all = rows();
    auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    struct Case {
        size_t letters;
        bool withSpace;
    };
    int tried = 0;
    bool first = true;
    for (auto target : all) {
        const std::string name = elementAt(target).name;
        size_t space = name.find(' ');
        for (Case c : { Case { 3, false }, Case { space == std::string::npos ? 0 : space + 2, true } }) {
            if (c.letters < 2 || c.letters > name.size() || (!c.withSpace && name.substr(0, c.letters).find(' ') != std::string::npos))
                continue;
            std::string prefix = lower(name.substr(0, c.letters));
            // Only where the first letter alone would find another row first.
            std::optional<ui::IndexPath> byLetter;
            std::optional<ui::IndexPath> byPrefix;
            for (size_t step = 1; step <= all.size(); ++step) {
                auto indexPath = all[step % all.size()];
                std::string other = lower(elementAt(indexPath).name);
                if (!byLetter && other.front() == prefix.front())
                    byLetter = indexPath;
                if (!byPrefix && other.starts_with(prefix))
                    byPrefix = indexPath;
            }
            if (byLetter == byPrefix)
                continue;
            if (!std::exchange(first, false)) {
                TearDown();
                SetUp();
            }
            ++tried;
            std::vector<std::string> lines { "key tab" };
            for (char letter : name.substr(0, c.letters))
                lines.push_back(std::string("type ") + letter);
            runLines(lines);
            EXPECT_EQ(focusedRow(), byPrefix) << prefix;
            EXPECT_FALSE(editor->parts().colorPickerView()) << "a space in a name opens nothing";
            EXPECT_FALSE(testsupport::topmost<ui::ActionSheet>(*delegate->window()));
        }
        if (tried >= 4)
            break;
    }
    EXPECT_GT(tried, 1);
}

TEST_F(KeyboardTest, TabGoesThroughTheEditorThenThePreviewAndRound)
{
    run({ "key tab", "key tab" });
    auto focused = focusedInDump();
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused[0]["title"], "Save Theme");

    // On to the preview's window: its page first, part by part in reading order, then its switch.
    run({ "key tab" });
    EXPECT_TRUE(focusedInDump().empty()) << "the editor's window no longer has the focus";
    ASSERT_TRUE(previewView().isFirstResponder());
    std::vector<std::string> parts { std::string(previewView().focusedPart()) };
    while (previewView().isFirstResponder()) {
        run({ "key tab" });
        if (previewView().isFirstResponder())
            parts.push_back(std::string(previewView().focusedPart()));
        ASSERT_LT(parts.size(), 100u);
    }
    EXPECT_GT(parts.size(), 3u);
    for (const auto& part : parts)
        EXPECT_FALSE(tintwright::ThemeBindings::keysOfPart(part).empty()) << part << " opens nothing";
    std::vector<std::string> unique = parts;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "each part once";

    // Then the window's controls (the page switch, the panels' buttons): Enter on "List" turns the page.
    auto focusedTitle = [&] {
        auto* button = dynamic_cast<ui::Button*>(delegate->previewWindow()->firstResponder());
        return button ? button->currentTitle() : std::string();
    };
    std::vector<std::string> controls;
    while (delegate->previewWindow()->firstResponder()) {
        controls.push_back(focusedTitle());
        if (controls.back() == tintwright::PreviewViewController::listTitle)
            run({ "key enter" });
        run({ "key tab" });
        ASSERT_LT(controls.size(), 50u);
    }
    EXPECT_NE(std::find(controls.begin(), controls.end(), tintwright::PreviewViewController::conversationTitle), controls.end());
    EXPECT_NE(std::find(controls.begin(), controls.end(), tintwright::PreviewViewController::listTitle), controls.end());
    EXPECT_EQ(previewView().page(), tintwright::PreviewPage::List);

    // Round again to the list, which kept its row; Shift+Tab goes back to the preview window's last stop.
    EXPECT_EQ(focusedClass(), "TableView");
    EXPECT_EQ(focusedRow(), rows().front());
    run({ "key shift+tab" });
    EXPECT_TRUE(focusedInDump().empty());
    EXPECT_EQ(focusedTitle(), controls.back());
}

TEST_F(KeyboardTest, EnterOnAPreviewPartOpensItsElementAndTheFocusGoesIntoIt)
{
    run({ "key tab", "key tab", "key tab" });
    ASSERT_TRUE(previewView().isFirstResponder());
    // The first part whose first element is a colour.
    for (int guard = 0; guard < 100; ++guard) {
        auto keys = tintwright::ThemeBindings::keysOfPart(previewView().focusedPart());
        bool colour = false;
        for (const auto& element : editor->elements()) {
            if (!keys.empty() && element->key == keys.front())
                colour = !element->isOptionElement();
        }
        if (colour)
            break;
        run({ "key tab" });
        ASSERT_TRUE(previewView().isFirstResponder());
    }
    std::string part(previewView().focusedPart());
    run({ "key enter" });
    ASSERT_TRUE(editor->parts().colorPickerView()) << part;
    const auto& opened = elementAt({ picker().selectedSection(), picker().selectedRow() });
    EXPECT_EQ(opened.key, tintwright::ThemeBindings::keysOfPart(part).front());
    EXPECT_EQ(focusedClass(), "ColorWheel");
    // Escape closes it and the focus goes back to the part.
    run({ "key escape", "wait 0.5" });
    EXPECT_FALSE(editor->parts().colorPickerView());
    EXPECT_TRUE(previewView().isFirstResponder());
    EXPECT_EQ(previewView().focusedPart(), part);
}

TEST_F(KeyboardTest, TheWheelsArrowsGiveTheColourADragToTheSamePointGives)
{
    ui::IndexPath row = firstColorRow();
    auto lines = linesToRow(row);
    lines.push_back("key enter");
    runLines(lines);
    ASSERT_TRUE(editor->parts().colorPickerView());
    EXPECT_EQ(focusedClass(), "ColorWheel");
    ui::ColorWheel& wheel = *picker().wheel();
    size_t reportsBefore = pickerColors->colors.size();

    // Out from the start's saturation and round its hue: one step a press, ten with Shift.
    double startSaturation = std::hypot(wheel.selectionPoint().x - wheel.bounds().midX(), wheel.selectionPoint().y - wheel.bounds().midY());
    run({ "key shift+down", "key shift+down", "key down", "key shift+right", "key right", "key right", "key shift+left" });
    ui::Point point = wheel.selectionPoint();
    double saturation = std::hypot(point.x - wheel.bounds().midX(), point.y - wheel.bounds().midY());
    EXPECT_NEAR(startSaturation - saturation, 0.21 * wheel.bounds().width() / 2, 1e-6);
    ui::Color keyed = wheel.selectionColor();
    ASSERT_EQ(pickerColors->colors.size(), reportsBefore + 7) << "one report per press, as a drag's";
    EXPECT_EQ(ui::hexTextForColor(pickerColors->colors.back()), ui::hexTextForColor(keyed));
    EXPECT_EQ(picker().hexTextField()->text(), tintwright::HexColor::hexStringForColor(keyed));

    // The same point by a drag on a picker opened again on the same start.
    ui::Point windowPoint { wheel.windowFrame().x() + point.x, wheel.windowFrame().y() + point.y };
    run({ "key escape", "wait 0.5" });
    auto cell = editor->parts().tableView()->cellForRowAtIndexPath(row);
    ASSERT_TRUE(cell);
    host->tap(centerOf(cell->windowFrame()));
    ASSERT_TRUE(editor->parts().colorPickerView());
    ui::Point start = centerOf(picker().wheel()->windowFrame());
    host->drag(start, windowPoint, 0.1);
    EXPECT_EQ(ui::hexTextForColor(picker().wheel()->selectionColor()), ui::hexTextForColor(keyed));

    // Enter chooses "Select Color": the record takes the colour, the focus is back on the row. (Tab
    // brings the focus into the picker opened by a click, at the wheel.)
    run({ "key tab" });
    EXPECT_EQ(focusedClass(), "ColorWheel");
    ui::Color dragged = picker().wheel()->selectionColor();
    run({ "key enter", "wait 0.5" });
    EXPECT_FALSE(editor->parts().colorPickerView());
    EXPECT_EQ(elementAt(row).color, tintwright::HexColor::hexStringForColor(dragged));
    EXPECT_EQ(focusedClass(), "TableView");
    EXPECT_EQ(focusedRow(), row);
}

TEST_F(KeyboardTest, TheSlidersMoveByOnePercentTenWithShiftAndTheWheelFollows)
{
    auto lines = linesToRow(firstColorRow());
    lines.push_back("key enter");
    runLines(lines);
    ASSERT_TRUE(editor->parts().colorPickerView());
    auto& brightness = *picker().brightnessSlider();
    auto& opacity = *picker().opacitySlider();
    run({ "key tab" });
    ASSERT_TRUE(brightness.isFirstResponder());
    double value = brightness.value();
    run({ "key left", "key shift+left", "key left" });
    EXPECT_NEAR(brightness.value(), std::max(0.0, value - 0.12), 1e-9);
    EXPECT_NEAR(picker().wheel()->brightness(), brightness.value(), 1e-9);
    run({ "key tab", "key shift+left", "key shift+left" });
    ASSERT_TRUE(opacity.isFirstResponder());
    EXPECT_NEAR(opacity.value(), 0.8, 1e-9);
    EXPECT_NEAR(picker().wheel()->opacity(), 0.8, 1e-9);
    EXPECT_NEAR(pickerColors->colors.back().alpha(), 0.8, 1e-9);

    // The presets, the hex field and the three buttons follow, round to the wheel.
    std::vector<std::string> stops;
    for (int guard = 0; guard < 20; ++guard) {
        run({ "key tab" });
        ui::View* focused = delegate->window()->firstResponder();
        if (focused == picker().wheel().get())
            break;
        if (auto* button = dynamic_cast<ui::Button*>(focused))
            stops.push_back(button->currentTitle());
        else
            stops.push_back(std::string(focused->className()));
    }
    EXPECT_EQ(stops, (std::vector<std::string> { "Black", "White", "Red", "Green", "Blue", "Clear", "Cancel",
                         "Remove Color", "Select Color", "TextField" }));
    // Enter on a preset presses it.
    run({ "key shift+tab", "key shift+tab", "key shift+tab", "key shift+tab", "key shift+tab" });
    ASSERT_EQ(dynamic_cast<ui::Button*>(delegate->window()->firstResponder())->currentTitle(), "Clear");
    run({ "key enter" });
    EXPECT_EQ(ui::hexTextForColor(picker().wheel()->selectionColor()), "#00000000");
}

TEST_F(KeyboardTest, TheHexFieldKeepsItsKeysAndTabCommitsItAsReturnDoes)
{
    // The same edit ended by Return (as always) and by Tab (which moves on to the wheel).
    std::vector<std::string> outcomes;
    for (std::string_view ending : { "key return", "key tab" }) {
        if (outcomes.size() == 1) {
            TearDown();
            SetUp();
        }
        auto lines = linesToRow(firstColorRow());
        lines.push_back("key enter");
        runLines(lines);
        ui::Color start = picker().wheel()->selectionColor();
        run({ "key shift+tab" });
        ASSERT_TRUE(picker().hexTextField()->isFirstResponder());
        run({ "key selectall", "key backspace", "type #3366998", "key left", "key backspace", "key end", "key delete" });
        std::string typed = picker().hexTextField()->text();
        run({ ending });
        EXPECT_FALSE(picker().hexTextField()->isEditing()) << ending;
        ui::Color committed = picker().wheel()->selectionColor();
        EXPECT_FALSE(committed == start) << ending;
        outcomes.push_back(typed + " " + ui::hexTextForColor(committed));
        if (ending == "key tab") {
            EXPECT_EQ(focusedClass(), "ColorWheel");
        }
    }
    EXPECT_EQ(outcomes[1], outcomes[0]);
}

TEST_F(KeyboardTest, ALongSheetScrollsToTheFocusedOptionAndEnterChoosesIt)
{
    ui::IndexPath row = largestOptionRow();
    auto lines = linesToRow(row);
    lines.push_back("key space");
    runLines(lines);
    auto sheet = testsupport::topmost<ui::ActionSheet>(*delegate->window());
    ASSERT_TRUE(sheet);
    // The focus starts on the first option; Down goes on to the chosen one, Up comes back.
    long presses = std::min<long>(sheet->numberOfButtons() - 2, 14);
    ASSERT_GT(presses, 1);
    EXPECT_EQ(dynamic_cast<ui::Button*>(delegate->window()->firstResponder())->currentTitle(), sheet->buttonTitleAtIndex(0));
    for (long press = 0; press < presses + 1; ++press)
        run({ "key down" });
    run({ "key up" });
    auto* focused = dynamic_cast<ui::Button*>(delegate->window()->firstResponder());
    ASSERT_TRUE(focused);
    std::string title = sheet->buttonTitleAtIndex(presses);
    EXPECT_EQ(focused->currentTitle(), title);
    // When the options scroll, the focused one shows whole inside their list.
    if (auto* list = dynamic_cast<ui::ActionSheetOptionList*>(focused->superview())) {
        EXPECT_TRUE(list->windowFrame().containsRect(focused->windowFrame())) << "offset " << list->contentOffset().y;
    }
    run({ "key enter" });
    EXPECT_FALSE(testsupport::topmost<ui::ActionSheet>(*delegate->window()));
    const auto& element = elementAt(row);
    ASSERT_TRUE(element.optionTitled(title));
    EXPECT_TRUE(core::valueEquals(element.value, element.optionTitled(title)->value)) << title;
    EXPECT_EQ(focusedRow(), row) << "the focus is back on the row";

    // Escape cancels a sheet opened by keyboard, and the last option is the cancel button.
    run({ "key enter" });
    ASSERT_TRUE(testsupport::topmost<ui::ActionSheet>(*delegate->window()));
    run({ "key escape" });
    EXPECT_FALSE(testsupport::topmost<ui::ActionSheet>(*delegate->window()));
    run({ "key enter" });
    sheet = testsupport::topmost<ui::ActionSheet>(*delegate->window());
    for (long press = 0; press < sheet->numberOfButtons() + 2; ++press)
        run({ "key down" });
    EXPECT_EQ(dynamic_cast<ui::Button*>(delegate->window()->firstResponder())->currentTitle(), "Cancel");
    run({ "key enter" });
    EXPECT_TRUE(core::valueEquals(element.value, element.optionTitled(title)->value));
}

TEST_F(KeyboardTest, AlertsTakeTheArrowsAndEnterAndTheCloseQuestionIsAnsweredSo)
{
    // Save Theme by keyboard: the "Saved" alert takes the focus, Enter closes it, the button has it back.
    run({ "key tab", "key tab", "key enter", "wait 2" });
    auto alert = testsupport::topmost<ui::AlertView>(*delegate->window());
    ASSERT_TRUE(alert);
    EXPECT_EQ(focusedClass(), "Button");
    run({ "key enter" });
    EXPECT_FALSE(testsupport::topmost<ui::AlertView>(*delegate->window()));
    auto focused = focusedInDump();
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused[0]["title"], "Save Theme");

    // A choice by keyboard, then Ctrl+Q: the question's buttons go by the arrows in the order shown.
    auto lines = linesToRow(firstColorRow());
    lines.front() = "key shift+tab";
    lines.insert(lines.begin() + 1, "key home");
    lines.push_back("key enter");
    runLines(lines);
    ASSERT_TRUE(editor->parts().colorPickerView());
    run({ "key shift+up", "key enter", "wait 0.5", "key ctrl+q" });
    alert = testsupport::topmost<ui::AlertView>(*delegate->window());
    ASSERT_TRUE(alert);
    ASSERT_EQ(alert->title(), tintwright::CloseQuestion::title);
    auto title = [&] { return dynamic_cast<ui::Button*>(delegate->window()->firstResponder())->currentTitle(); };
    EXPECT_EQ(title(), tintwright::CloseQuestion::cancelTitle) << "the focus starts on the safe answer";
    run({ "key left" });
    std::string beforeCancel = title();
    run({ "key left" });
    std::string first = title();
    run({ "key left" });
    EXPECT_EQ(title(), first) << "the arrows stop at the ends";
    EXPECT_NE(first, beforeCancel);
    run({ "key right", "key right" });
    EXPECT_EQ(title(), tintwright::CloseQuestion::cancelTitle);
    run({ "key left", "key left" });
    ASSERT_EQ(title(), tintwright::CloseQuestion::saveTitle);
    run({ "key enter", "wait 2" });
    EXPECT_TRUE(host->application().isClosed()) << "saved, then closed";
}

TEST_F(KeyboardTest, TheRingShowsFromAKeyUntilTheNextClickAndNeverFromTheMouse)
{
    // The mouse alone: no focus in the dump, even with the hex field tapped and typed into.
    ui::IndexPath row = firstColorRow();
    auto mouseSession = [&] {
        auto cell = editor->parts().tableView()->cellForRowAtIndexPath(row);
        host->tap(centerOf(cell->windowFrame()));
        host->tap(centerOf(picker().hexTextField()->windowFrame()));
        run({ "key selectall", "type 123456" });
    };
    mouseSession();
    EXPECT_TRUE(focusedInDump().empty());
    std::ostringstream mouseOnly;
    host->screenshot(mouseOnly);
    std::string mouseDump = host->dump().dump();
    TearDown();

    // The same after keys moved the focus and a click hid the ring: pixel for pixel, dump for dump.
    SetUp();
    run({ "key tab" });
    {
        testsupport::Snapshot ringed(host->application());
        auto cell = editor->parts().tableView()->cellForRowAtIndexPath(*editor->parts().tableView()->indexPathForFocusedRow());
        ui::Rect frame = cell->windowFrame();
        EXPECT_TRUE(testsupport::near(ringed.at(frame.minX() + 10, frame.minY() + 0.5),
            int(ui::FocusRing::accentColor.red() * 255), int(ui::FocusRing::accentColor.green() * 255),
            int(ui::FocusRing::accentColor.blue() * 255), 2));
    }
    host->tap({ 160, 10 });
    EXPECT_TRUE(focusedInDump().empty()) << "a click hides the ring";
    mouseSession();
    std::ostringstream afterKeys;
    host->screenshot(afterKeys);
    EXPECT_EQ(host->dump().dump(), mouseDump);
    EXPECT_TRUE(afterKeys.str() == mouseOnly.str()) << "the screenshots differ";
    // The next key shows it again where the focus is (the field, given by the keyboard's Tab).
    run({ "key tab", "key shift+tab" });
    EXPECT_EQ(focusedClass(), "TextField");
}

}
