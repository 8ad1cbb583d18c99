/*
 * Checks the action sheet in a 320 by 568 point window: button order and frames, dimming, taps,
 * reports to the delegate, lifetime, and the scrolling list used when the options do not fit. A
 * test builds a sheet through showSheet, finds its buttons, and sends taps, drags or scrolls
 * through the host at window points. The sheet answers through the fixture's recorder, whose
 * entries are then compared with the expected indexes and titles. Buttons are found in two ways,
 * because a long sheet keeps its options inside a list rather than as its own children.
 */
#include "tests/ui/ComponentFixture.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTreeDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ui_test {
namespace {

// Records each reported index, whether the sheet had closed by then, and runs a follow-up step.
class RecordingSheetDelegate final : public ui::ActionSheetDelegate {
public:
    // Adds one entry to each of the three lists per report, so equal positions belong to the same
    // click. The entries are stored before the follow-up runs, because that step may open another
    // sheet and change what the window shows.
    void clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex) override
    {
        clicks.push_back(buttonIndex);
        titles.push_back(sheet.buttonTitleAtIndex(buttonIndex));
        // True only if the sheet is both hidden and out of the window by the time it reports,
        // which fixes the order: close first, then tell.
        closedWhenTold.push_back(!sheet.isVisible() && sheet.superview() == nullptr);
        if (then)
            then(sheet, buttonIndex);
    }

    std::vector<long> clicks;
    std::vector<std::string> titles;
    std::vector<bool> closedWhenTold;
    // Left unset by default, and then a report is only recorded.
    std::function<void(ui::ActionSheet&, long)> then;
};

class ActionSheetTest : public ComponentFixture {
protected:
    // The editor's choice sheet: option buttons in order, then "Cancel" as the cancel button.
    std::shared_ptr<ui::ActionSheet> showSheet(const std::string& title, const std::vector<std::string>& options)
    {
        auto sheet = std::make_shared<ui::ActionSheet>(title, &recorder);
        for (const auto& option : options)
            sheet->addButtonWithTitle(option);
        // The index that adding returns is passed straight on, so Cancel gets the number after the
        // last option: 3 with three options, 0 with none.
        sheet->setCancelButtonIndex(sheet->addButtonWithTitle("Cancel"));
        sheet->showInView(window());
        // Lays the sheet out now, so a test can read frames as soon as it has the sheet.
        host->layout();
        return sheet;
    }

    // Looks at direct children only, in the order the sheet holds them. For a sheet that fits, the
    // position in the result is the button index; options inside a scrolling list are not found,
    // so long sheets need buttonsByIndex.
    std::vector<std::shared_ptr<ui::Button>> buttonsOf(const ui::ActionSheet& sheet) const
    {
        std::vector<std::shared_ptr<ui::Button>> buttons;
        for (const auto& view : sheet.subviews()) {
            if (auto button = std::dynamic_pointer_cast<ui::Button>(view))
                buttons.push_back(button);
        }
        return buttons;
    }

    // Every button of the sheet by index, wherever the sheet holds it.
    static std::vector<std::shared_ptr<ui::Button>> buttonsByIndex(ui::ActionSheet& sheet)
    {
        // Looks each button up by title at any depth, so titles within a sheet must differ or two
        // indexes would give the same button. The match is on the whole title, so "Option 1" is
        // not taken for "Option 10". A title without a button leaves a null at its index.
        std::vector<std::shared_ptr<ui::Button>> buttons;
        for (long index = 0; index < sheet.numberOfButtons(); ++index)
            buttons.push_back(testsupport::findButton(sheet, sheet.buttonTitleAtIndex(index)));
        return buttons;
    }

    // The part of the view that shows in the window: its frame cut by every ancestor that clips.
    static ui::Rect shownPart(const ui::View& view)
    {
        // Starts from the window's own area, then narrows it at each clipping ancestor. A row
        // scrolled wholly out of the list ends up empty, and a 44-point row scrolled up by 22
        // keeps a height of 22.
        ui::Rect part = view.windowFrame().intersection(ui::Rect(0, 0, 320, 568));
        for (const ui::View* above = view.superview(); above; above = above->superview()) {
            if (above->clipsToBounds())
                part = part.intersection(above->windowFrame());
        }
        return part;
    }

    // Titles count from 1 while button indexes count from 0, so index 39 is "Option 40".
    static std::vector<std::string> numberedOptions(int count)
    {
        std::vector<std::string> options;
        for (int number = 1; number <= count; ++number)
            options.push_back("Option " + std::to_string(number));
        return options;
    }

    // Sheets are given this object's address, so a test that wants a clean record assigns a new
    // value to it and the address stays good.
    RecordingSheetDelegate recorder;
};

TEST_F(ActionSheetTest, ShowsOverTheWholeWindowWithItsButtonsInOrderAndCancelLastApart)
{
    auto sheet = showSheet("Balloon style", { "Alpha", "beta", "gamma" });
    EXPECT_EQ(sheet->title(), "Balloon style");
    EXPECT_EQ(sheet->numberOfButtons(), 4);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "Alpha");
    EXPECT_EQ(sheet->buttonTitleAtIndex(3), "Cancel");
    EXPECT_EQ(sheet->buttonTitleAtIndex(4), "");
    EXPECT_EQ(sheet->buttonTitleAtIndex(-1), "");

    ASSERT_EQ(window().subviews().back(), sheet) << "the window's topmost child";
    EXPECT_EQ(sheet->frame(), window().bounds());

    core::Value dump = host->dump();
    const core::Value& sheetDump = dump["children"].back();
    EXPECT_EQ(sheetDump["class"], "ActionSheet");
    EXPECT_EQ(sheetDump["title"], "Balloon style");
    std::vector<std::string> titles;
    // The sheet has other children besides its buttons, such as the title's label, so only buttons
    // are collected.
    for (const auto& child : sheetDump["children"]) {
        if (child["class"] == "Button")
            titles.push_back(child["title"].get<std::string>());
    }
    EXPECT_EQ(titles, (std::vector<std::string> { "Alpha", "beta", "gamma", "Cancel" }));

    auto buttons = buttonsOf(*sheet);
    ASSERT_EQ(buttons.size(), 4u);
    // Stops before index 3: the options touch each other, while Cancel stands below a gap and is
    // checked separately.
    for (size_t i = 1; i < 3; ++i)
        EXPECT_EQ(buttons[i]->frame().minY(), buttons[i - 1]->frame().maxY()) << "options stacked in order";
    EXPECT_GT(buttons[3]->frame().minY(), buttons[2]->frame().maxY()) << "cancel set apart";
    EXPECT_LE(buttons[3]->frame().maxY(), 568);
    EXPECT_GT(buttons[3]->frame().maxY(), 540) << "at the bottom";
}

TEST_F(ActionSheetTest, CancelButtonGoesLastWhereverItWasAdded)
{
    auto sheet = std::make_shared<ui::ActionSheet>("", &recorder);
    // Cancel takes index 0 here, and One and Two take 1 and 2. The frames below show that its
    // place on screen comes from its role, while its index stays as added.
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle("Cancel"));
    sheet->addButtonWithTitle("One");
    sheet->addButtonWithTitle("Two");
    sheet->showInView(root());
    host->layout();
    auto buttons = buttonsOf(*sheet);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_GT(buttons[0]->frame().minY(), buttons[2]->frame().maxY());
    EXPECT_LT(buttons[1]->frame().minY(), buttons[2]->frame().minY());
}

TEST_F(ActionSheetTest, TapOnAButtonClosesTheSheetThenReportsItsIndex)
{
    const std::vector<std::string> options { "Alpha", "beta", "gamma" };
    // Runs over the three options and then Cancel at index 3, with a new sheet each time because
    // every tap closes the one before.
    for (long index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        recorder = RecordingSheetDelegate();
        auto sheet = showSheet("Style", options);
        auto button = buttonsOf(*sheet).at(static_cast<size_t>(index));
        host->tap(centerOf(button->windowFrame()));
        EXPECT_EQ(recorder.clicks, (std::vector<long> { index }));
        // Index 3 lies past the end of the three options, so Cancel's title is given directly
        // instead of being read from the list.
        EXPECT_EQ(recorder.titles.at(0), index == 3 ? "Cancel" : options[static_cast<size_t>(index)]);
        EXPECT_EQ(recorder.closedWhenTold, (std::vector<bool> { true }));
        EXPECT_EQ(sheet->superview(), nullptr);
        EXPECT_EQ(host->dump()["children"].size(), 1u) << "only the root view is left in the window";
    }
}

TEST_F(ActionSheetTest, ASheetWithCancelAloneReportsItsOnlyButton)
{
    auto sheet = showSheet("Nothing to choose", {});
    auto buttons = buttonsOf(*sheet);
    ASSERT_EQ(buttons.size(), 1u);
    host->tap(centerOf(buttons[0]->windowFrame()));
    EXPECT_EQ(recorder.clicks, (std::vector<long> { 0 }));
}

TEST_F(ActionSheetTest, TapOnTheDimmedPartDoesNothingAndNothingUnderTakesTouches)
{
    int taps = 0;
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Covers the top 200 points, well above a sheet with one option. The tap at y 100 and the drag
    // from 150 to 50 both lie over it, so a touch that got through the dimming could raise the
    // count.
    button->setFrame(ui::Rect(0, 0, 320, 200));
    button->addTarget([&taps](ui::Control&) { ++taps; }, ui::ControlEvent::TouchUpInside);
    show(button);
    auto sheet = showSheet("Style", { "Alpha" });

    host->tap({ 160, 100 });
    host->drag({ 160, 150 }, { 160, 50 }, 0.1);
    host->scroll(100);
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(recorder.clicks.empty());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(window().subviews().back(), sheet);
}

TEST_F(ActionSheetTest, DimsTheWholeWindow)
{
    root().setBackgroundColor(ui::Color::whiteColor());
    // Reads the point as white before the sheet shows, so the darker value read later can only
    // come from the sheet.
    EXPECT_TRUE(near(snapshot().at({ 160, 100 }), 255, 255, 255, 4));
    auto sheet = showSheet("Style", { "Alpha" });
    Pixel dimmed = snapshot().at({ 160, 100 });
    // The two bounds ask for a visible dimming that still lets the screen show through, neither
    // near 255 nor near black.
    EXPECT_LT(dimmed.red, 200) << dimmed;
    EXPECT_GT(dimmed.red, 60) << dimmed;
    Pixel corner = snapshot().at({ 1, 1 });
    EXPECT_EQ(corner.red, dimmed.red) << "the dim covers the window to its corners";
}

TEST_F(ActionSheetTest, DelegateMayOpenAnotherSheetFromTheReport)
{
    std::shared_ptr<ui::ActionSheet> second;
    // Runs inside the first sheet's report. That sheet has already left the window by then, so the
    // new one can become the topmost child.
    recorder.then = [&](ui::ActionSheet&, long index) {
        if (index != 0)
            return;
        second = std::make_shared<ui::ActionSheet>("Second", &recorder);
        second->addButtonWithTitle("Only");
        second->showInView(window());
    };
    auto first = showSheet("First", { "Next" });
    host->tap(centerOf(buttonsOf(*first).at(0)->windowFrame()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(window().subviews().back(), second);
    EXPECT_EQ(first->superview(), nullptr);
    // This report also has index 0, so the follow-up runs again and `second` then points to yet
    // another sheet. The checks after this line therefore read only the recorder.
    host->tap(centerOf(buttonsOf(*second).at(0)->windowFrame()));
    EXPECT_EQ(recorder.clicks, (std::vector<long> { 0, 0 }));
    EXPECT_EQ(recorder.titles, (std::vector<std::string> { "Next", "Only" }));
}

TEST_F(ActionSheetTest, ClosedSheetThatNobodyHoldsIsDiscarded)
{
    // The inner block drops the test's own reference, and the tap makes the window let go of the
    // sheet. If the weak pointer still held after that, something else would be keeping the sheet
    // alive, such as a button action that owns it.
    std::weak_ptr<ui::ActionSheet> watched;
    {
        auto sheet = showSheet("Style", { "Alpha" });
        watched = sheet;
        host->tap(centerOf(buttonsOf(*sheet).at(0)->windowFrame()));
    }
    EXPECT_TRUE(watched.expired()) << "its buttons' actions hold no reference to it";
}

TEST_F(ActionSheetTest, DefaultsBeforeShowing)
{
    auto sheet = std::make_shared<ui::ActionSheet>("Title", &recorder);
    // With no cancel button chosen the index is -1, which no button can have.
    EXPECT_EQ(sheet->cancelButtonIndex(), -1);
    EXPECT_EQ(sheet->numberOfButtons(), 0);
    EXPECT_FALSE(sheet->isVisible());
}

}
}

namespace ui_test {
namespace {

TEST_F(ActionSheetTest, OptionsTooManyForTheScreenScrollWithFullRowsAndCancelInView)
{
    auto sheet = showSheet("Forty", numberedOptions(40));
    auto buttons = buttonsByIndex(*sheet);
    ASSERT_EQ(buttons.size(), 41u);
    // Stops here if a title was not found, since the lines below use every entry without checking
    // for null.
    ASSERT_TRUE(std::all_of(buttons.begin(), buttons.end(), [](const auto& button) { return button != nullptr; }));
    const ui::Button& cancel = *buttons.back();
    EXPECT_TRUE(ui::Rect(0, 0, 320, 568).containsRect(cancel.windowFrame())) << "cancel lies fully on screen";
    EXPECT_EQ(shownPart(cancel), cancel.windowFrame());

    size_t shown = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Works with shown parts rather than frames, because rows scrolled out of the list still
        // have frames that may lie under Cancel or off the screen.
        ui::Rect part = shownPart(*buttons[i]);
        if (part.isEmpty())
            continue;
        ++shown;
        EXPECT_GE(buttons[i]->frame().height(), 44) << "rows keep their height: " << buttons[i]->currentTitle();
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(part.intersects(shownPart(*buttons[j]))) << buttons[i]->currentTitle() << " over " << buttons[j]->currentTitle();
    }
    EXPECT_GT(shown, 5u);
    // Rows are at least 44 points high and 568 / 44 is about 12.9, so no more than twelve whole
    // rows could fit even if they filled the screen.
    EXPECT_LT(shown, 13u) << "the rest waits out of view";
    EXPECT_TRUE(shownPart(*buttons[0]).height() >= 44) << "the list starts at the first option";
    EXPECT_TRUE(shownPart(*buttons[39]).isEmpty());

    // Forty rows of 44 make 1760 points, more than the list can move since part of it is already
    // in view, so this also checks that scrolling stops at the end.
    host->scroll(40 * 44);
    ui::Rect last = shownPart(*buttons[39]);
    EXPECT_EQ(last, buttons[39]->windowFrame()) << "the last option in full view";
    EXPECT_LE(last.maxY(), cancel.windowFrame().minY()) << "above the cancel button";
    EXPECT_TRUE(shownPart(*buttons[0]).isEmpty());

    host->tap(centerOf(last));
    EXPECT_EQ(recorder.clicks, (std::vector<long> { 39 }));
    EXPECT_EQ(recorder.titles, (std::vector<std::string> { "Option 40" }));
    EXPECT_EQ(sheet->superview(), nullptr);
}

TEST_F(ActionSheetTest, DraggingTheLongListScrollsItWithoutChoosingAndCancelStillCloses)
{
    auto sheet = showSheet("Forty", numberedOptions(40));
    auto buttons = buttonsByIndex(*sheet);
    // The sixth option, picked as a row in view from the start. Its centre after the drag can be
    // compared with this point only because the row is shown whole here.
    ui::Point start = centerOf(shownPart(*buttons[5]));
    host->drag(start, { start.x, start.y - 200 }, 0.25);
    EXPECT_TRUE(recorder.clicks.empty()) << "a drag that starts on an option chooses nothing";
    EXPECT_FALSE(buttons[5]->isHighlighted());
    EXPECT_NEAR(buttons[5]->windowFrame().midY(), start.y - 200, 0.5) << "the list followed the finger";

    // Dragging far past the end stops at the last option.
    host->drag({ 160, 400 }, { 160, 30 }, 0.25);
    host->drag({ 160, 400 }, { 160, 30 }, 0.25);
    host->drag({ 160, 400 }, { 160, 30 }, 0.25);
    host->drag({ 160, 400 }, { 160, 30 }, 0.25);
    host->drag({ 160, 400 }, { 160, 30 }, 0.25);
    // Five drags of 370 points make 1850, more than the 1760 of forty 44-point rows, so the list
    // must have reached its end.
    EXPECT_EQ(shownPart(*buttons[39]), buttons[39]->windowFrame());
    // The last row stops 8 points above Cancel, the same gap a sheet without a scrolling list has.
    EXPECT_NEAR(buttons[39]->windowFrame().maxY(), buttons[40]->windowFrame().minY() - 8, 0.5);

    host->tap(centerOf(buttons[40]->windowFrame()));
    EXPECT_EQ(recorder.clicks, (std::vector<long> { 40 }));
    EXPECT_EQ(recorder.titles, (std::vector<std::string> { "Cancel" }));
}

TEST_F(ActionSheetTest, OnlyTheShownPartOfAScrolledOptionTakesTaps)
{
    auto sheet = showSheet("Forty", numberedOptions(40));
    auto buttons = buttonsByIndex(*sheet);
    // Half of a 44-point row, so the first option is cut in two by the top edge of the list.
    host->scroll(22);
    ui::Rect firstShown = shownPart(*buttons[0]);
    ASSERT_FALSE(firstShown.isEmpty());
    ASSERT_LT(firstShown.height(), 44);
    // Above the list lies the title: the first option's hidden half takes nothing.
    host->tap({ 160, firstShown.minY() - 10 });
    EXPECT_TRUE(recorder.clicks.empty());
    EXPECT_TRUE(sheet->isVisible());
    host->tap(centerOf(firstShown));
    EXPECT_EQ(recorder.clicks, (std::vector<long> { 0 }));
}

TEST_F(ActionSheetTest, SheetThatFitsKeepsItsButtonsInTheSheetItself)
{
    // Eleven rows (title, nine options, cancel) fit the tall screen at full height; twelve do not.
    auto fits = showSheet("Nine", numberedOptions(9));
    // The newest sheet is the window's last child, so it is also the last entry in the dump.
    core::Value dump = host->dump()["children"].back();
    ASSERT_EQ(dump["children"].size(), 11u);
    EXPECT_EQ(dump["children"][0]["class"], "Label");
    for (size_t i = 1; i < 11; ++i)
        EXPECT_EQ(dump["children"][i]["class"], "Button");
    auto buttons = buttonsOf(*fits);
    // From the bottom up: an 8-point margin, Cancel at 44, an 8-point gap and nine rows of 44 put
    // the first option at y = 568 - 60 - 396 = 112.
    EXPECT_EQ(buttons[0]->frame(), ui::Rect(8, 568 - 8 - 44 - 8 - 9 * 44, 304, 44));
    // Index 9 is Cancel, after options 0 to 8. The tap closes this sheet so that the next one
    // shows alone.
    host->tap(centerOf(buttons[9]->windowFrame()));

    auto scrolls = showSheet("Ten", numberedOptions(10));
    dump = host->dump()["children"].back();
    // One more option changes the structure: all ten move into a list, which counts as a single
    // child between the title and Cancel.
    ASSERT_EQ(dump["children"].size(), 3u);
    EXPECT_EQ(dump["children"][1]["class"], "ActionSheetOptionList");
    EXPECT_EQ(dump["children"][1]["children"].size(), 10u);
    EXPECT_EQ(dump["children"][2]["title"], "Cancel");
}

}
}
