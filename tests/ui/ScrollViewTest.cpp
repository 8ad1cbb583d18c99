/*
 * Puts two scrolling views that share ui::ScrollView through the same scripts, so that a
 * difference in how either one scrolls, stops or tells a tap from a drag fails under that view's
 * name. A subject builds its view with make() and appends the number of a tapped row to its taps.
 * The scroll test plays a case step by step, then compares the view's offset and the subject's
 * taps. One subject serves the whole table of cases, so that test clears taps before each case and
 * removes the view after it.
 */
#include "tests/ui/ComponentFixture.h"

#include "platform/ui/ActionSheetOptionList.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui_test {
namespace {

// Both scrolling views under the same cases: rows of 50 points in a band 300 points high at y = 134
// (over the window's centre, where the wheel turns), with no inset; a tap on a row records its number.
constexpr ui::Rect band { 0, 134, 320, 300 };
constexpr double rowHeight = 50;

// A table of one section without a title; a tap selects the row.
class TableRows final : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* name = "TableView";

    std::shared_ptr<ui::ScrollView> make(int rows)
    {
        // Set before the table gets its data source, so whichever call first asks for the row
        // count is answered for this case.
        m_rows = rows;
        auto table = std::make_shared<ui::TableView>(band);
        table->setDataSource(this);
        table->setDelegate(this);
        return table;
    }

    int numberOfRowsInSection(ui::TableView&, int) override { return m_rows; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath) override
    {
        // Null means that no cell waits for reuse. The new cell carries the same identifier, which
        // is what lets a later call find it again.
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        return cell ? cell : std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Row");
    }
    double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return rowHeight; }
    void didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override { taps.push_back(indexPath.row); }

    std::vector<int> taps;

private:
    int m_rows { 0 };
};

// An action sheet's list of option buttons; a tap fires the button.
class SheetOptions {
public:
    static constexpr const char* name = "ActionSheetOptionList";

    std::shared_ptr<ui::ScrollView> make(int rows)
    {
        auto list = std::make_shared<ui::ActionSheetOptionList>();
        for (int row = 0; row < rows; ++row) {
            auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
            button->setTitle(std::to_string(row), ui::ControlState::Normal);
            // The row is captured by value, as each button must keep its own number after the loop
            // moves on; the subject is captured by pointer and has to outlive the button.
            button->addTarget([this, row](ui::Control&) { taps.push_back(row); }, ui::ControlEvent::TouchUpInside);
            list->addSubview(button);
        }
        list->setFrame(band);
        list->setRowHeight(rowHeight);
        return list;
    }

    std::vector<int> taps;
};

enum class Input { Down, Move, Up, Wheel };

// A touch at a point of the band (x, y from its top-left corner), or a wheel turn of y points.
struct Step {
    Input input;
    double x;
    double y;
};

constexpr Step down(double x, double y) { return { Input::Down, x, y }; }
constexpr Step move(double x, double y) { return { Input::Move, x, y }; }
constexpr Step up(double x, double y) { return { Input::Up, x, y }; }
constexpr Step wheel(double delta) { return { Input::Wheel, 0, delta }; }

// The finger's travel counts from where it went down, not from where the view stopped: down at 290
// and a move to -1000 asks for 1,290 and gets 700, then a move to -300 gives 290 + 300 = 590. A
// move of (3, 4) is 5 points long and still a tap, while (4, -4) is about 5.7 and a drag.
struct ScrollCase {
    const char* name;
    int rows;
    bool scrollEnabled;
    std::vector<Step> steps;
    double offsetAfter;
    // Row numbers in the order tapped. After wheel(100) a tap at 75 meets content at 175, which
    // lies in row 3 (150 to 200).
    std::vector<int> tapped;
};

// 20 rows make 1,000 points of content in the 300-point band: the offset runs from 0 to 700.
const ScrollCase scrollCases[] = {
    { "a drag up scrolls as far as the finger went and taps nothing", 20, true,
        { down(160, 250), move(160, 50), up(160, 50) }, 200, {} },
    { "a drag down at the top stays at the top", 20, true, { down(160, 50), move(160, 250), up(160, 250) }, 0, {} },
    { "a drag past the end stops there and comes back with the finger", 20, true,
        { down(160, 290), move(160, -1000), move(160, -300), up(160, -300) }, 590, {} },
    { "a second drag starts from where the first left off", 20, true,
        { down(160, 250), move(160, 50), up(160, 50), down(160, 250), move(160, 150), up(160, 150) }, 300, {} },
    { "a move of exactly the threshold is still a tap", 20, true, { down(160, 75), move(163, 79), up(163, 79) }, 0, { 1 } },
    { "a slanting move just past the threshold is a drag", 20, true, { down(160, 75), move(164, 71), up(164, 71) }, 4, {} },
    { "a drag that comes back to where it began taps nothing", 20, true,
        { down(160, 75), move(160, 60), move(160, 75), up(160, 75) }, 0, {} },
    { "a tap after the wheel takes the row under it", 20, true, { wheel(100), down(160, 75), up(160, 75) }, 100, { 3 } },
    { "the wheel turns both ways", 20, true, { wheel(100), wheel(-30) }, 70, {} },
    { "the wheel stops at the end", 20, true, { wheel(2000), wheel(-50) }, 650, {} },
    { "the wheel stops at the top", 20, true, { wheel(100), wheel(-2000) }, 0, {} },
    { "content shorter than the band goes nowhere", 3, true,
        { wheel(200), down(160, 140), move(160, 10), up(160, 10) }, 0, {} },
    { "while scrolling is disabled a drag moves nothing and still taps nothing", 20, false,
        { down(160, 250), move(160, 50), up(160, 50) }, 0, {} },
    { "while scrolling is disabled the wheel moves nothing", 20, false, { wheel(100) }, 0, {} },
};

template<typename Subject>
class ScrollingTest : public ComponentFixture {
protected:
    void play(const Step& step)
    {
        // Steps are written relative to the band, touches are sent in window points: (160, 250)
        // becomes (160, 384).
        ui::Point point { band.x() + step.x, band.y() + step.y };
        switch (step.input) {
        case Input::Down:
            window().touchDown(point);
            break;
        case Input::Move:
            window().touchMoved(point);
            break;
        case Input::Up:
            window().touchUp(point);
            break;
        case Input::Wheel:
            host->scroll(step.y);
            break;
        }
        // Laid out after each step, so that the next touch meets the rows where this step left
        // them.
        host->layout();
    }

    Subject subject;
};

// GoogleTest calls GetName for each type of the list, so a failure names TableView or
// ActionSheetOptionList rather than an index.
struct SubjectName {
    template<typename Subject>
    static std::string GetName(int) { return Subject::name; }
};

using Subjects = ::testing::Types<TableRows, SheetOptions>;
TYPED_TEST_SUITE(ScrollingTest, Subjects, SubjectName);

TYPED_TEST(ScrollingTest, DragsAndWheelTurnsScrollWithinTheContentAndOnlyTapsTap)
{
    for (const ScrollCase& c : scrollCases) {
        SCOPED_TRACE(c.name);
        // The members are reached through this-> because the base class depends on the type
        // parameter.
        this->subject.taps.clear();
        auto view = this->show(this->subject.make(c.rows));
        view->setScrollEnabled(c.scrollEnabled);
        for (const Step& step : c.steps)
            this->play(step);
        EXPECT_EQ(view->contentOffset().y, c.offsetAfter);
        // The slanting drag also goes 4 points sideways, which must leave x alone.
        EXPECT_EQ(view->contentOffset().x, 0);
        EXPECT_EQ(this->subject.taps, c.tapped);
        view->removeFromSuperview();
    }
}

// A rectangle of the content brought into view, from an offset of 300 (content 300 to 600 shows).
struct RevealCase {
    const char* name;
    ui::Rect rect;
    double offsetAfter;
};

// The band shows 300 points. A rectangle from 650 to 700 needs 700 - 300 = 400, while one ending
// at 1,040 would need 740 and is held at 700.
const RevealCase revealCases[] = {
    { "already in view", { 0, 350, 320, 50 }, 300 },
    { "below: its bottom comes to the bottom edge", { 0, 650, 320, 50 }, 400 },
    { "above: its top comes to the top edge", { 0, 100, 320, 50 }, 100 },
    { "partly above", { 0, 280, 320, 50 }, 280 },
    { "past the end: as far as the content goes", { 0, 990, 320, 50 }, 700 },
};

TYPED_TEST(ScrollingTest, ScrollRectToVisibleMovesAsLittleAsShowsTheRectangle)
{
    for (const RevealCase& c : revealCases) {
        SCOPED_TRACE(c.name);
        auto view = this->show(this->subject.make(20));
        view->setContentOffset({ 0, 300 });
        view->scrollRectToVisible(c.rect);
        EXPECT_EQ(view->contentOffset().y, c.offsetAfter);
        view->removeFromSuperview();
    }
}

}
}
