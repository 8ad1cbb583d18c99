#include "tests/ui/ComponentFixture.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTreeDump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace components_test {
namespace {

// Records each reported index, whether the sheet had closed by then, and runs a follow-up step.
class RecordingSheetDelegate final : public ui::ActionSheetDelegate {
public:
    void clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex) override
    {
        clicks.push_back(buttonIndex);
        titles.push_back(sheet.buttonTitleAtIndex(buttonIndex));
        closedWhenTold.push_back(!sheet.isVisible() && sheet.superview() == nullptr);
        if (then)
            then(sheet, buttonIndex);
    }

    std::vector<long> clicks;
    std::vector<std::string> titles;
    std::vector<bool> closedWhenTold;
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
        sheet->setCancelButtonIndex(sheet->addButtonWithTitle("Cancel"));
        sheet->showInView(window());
        host->layout();
        return sheet;
    }

    std::vector<std::shared_ptr<ui::Button>> buttonsOf(const ui::ActionSheet& sheet) const
    {
        std::vector<std::shared_ptr<ui::Button>> buttons;
        for (const auto& view : sheet.subviews()) {
            if (auto button = std::dynamic_pointer_cast<ui::Button>(view))
                buttons.push_back(button);
        }
        return buttons;
    }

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
    for (const auto& child : sheetDump["children"]) {
        if (child["class"] == "Button")
            titles.push_back(child["title"].get<std::string>());
    }
    EXPECT_EQ(titles, (std::vector<std::string> { "Alpha", "beta", "gamma", "Cancel" }));

    auto buttons = buttonsOf(*sheet);
    ASSERT_EQ(buttons.size(), 4u);
    for (size_t i = 1; i < 3; ++i)
        EXPECT_EQ(buttons[i]->frame().minY(), buttons[i - 1]->frame().maxY()) << "options stacked in order";
    EXPECT_GT(buttons[3]->frame().minY(), buttons[2]->frame().maxY()) << "cancel set apart";
    EXPECT_LE(buttons[3]->frame().maxY(), 568);
    EXPECT_GT(buttons[3]->frame().maxY(), 540) << "at the bottom";
}

TEST_F(ActionSheetTest, CancelButtonGoesLastWhereverItWasAdded)
{
    auto sheet = std::make_shared<ui::ActionSheet>("", &recorder);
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
    for (long index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        recorder = RecordingSheetDelegate();
        auto sheet = showSheet("Style", options);
        auto button = buttonsOf(*sheet).at(static_cast<size_t>(index));
        host->tap(centerOf(button->windowFrame()));
        EXPECT_EQ(recorder.clicks, (std::vector<long> { index }));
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
    EXPECT_TRUE(near(snapshot().at({ 160, 100 }), 255, 255, 255, 4));
    auto sheet = showSheet("Style", { "Alpha" });
    Pixel dimmed = snapshot().at({ 160, 100 });
    EXPECT_LT(dimmed.red, 200) << dimmed;
    EXPECT_GT(dimmed.red, 60) << dimmed;
    Pixel corner = snapshot().at({ 1, 1 });
    EXPECT_EQ(corner.red, dimmed.red) << "the dim covers the window to its corners";
}

TEST_F(ActionSheetTest, DelegateMayOpenAnotherSheetFromTheReport)
{
    std::shared_ptr<ui::ActionSheet> second;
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
    host->tap(centerOf(buttonsOf(*second).at(0)->windowFrame()));
    EXPECT_EQ(recorder.clicks, (std::vector<long> { 0, 0 }));
    EXPECT_EQ(recorder.titles, (std::vector<std::string> { "Next", "Only" }));
}

TEST_F(ActionSheetTest, ClosedSheetThatNobodyHoldsIsDiscarded)
{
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
    EXPECT_EQ(sheet->cancelButtonIndex(), -1);
    EXPECT_EQ(sheet->numberOfButtons(), 0);
    EXPECT_FALSE(sheet->isVisible());
}

}
}
