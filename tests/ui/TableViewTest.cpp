/*
 * Checks a table view from the outside: which rows have cells, how cells are reused, where headers
 * float, and what taps, drags, wheel turns and reloads do to the offset and the selection.
 * RecordingSource is both data source and delegate; it answers from plain fields that a test fills
 * in and logs the calls that the test then compares. A test sets those fields, calls showTable(),
 * acts through the host, the window or the table, and reads back frames, events or a dump. Changes
 * made by code are followed by host->layout() before cells or headers are examined. The last test
 * works on TableViewGeometry alone, without a window.
 */
#include "tests/ui/ComponentFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "platform/ui/ViewTreeDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using ui::IndexPath;

// Gives "0:7" for row 7 of section 0. Labels and logged events use the same form, so both can be
// compared with an index path.
std::string rowText(IndexPath indexPath)
{
    return std::to_string(indexPath.section) + ":" + std::to_string(indexPath.row);
}

// A cell that remembers which row it was last filled for, with a label of its own as the editor's
// cells have.
class RowCell final : public ui::TableViewCell {
public:
    explicit RowCell(std::string identifier)
        : TableViewCell(ui::TableViewCellStyle::Subtitle, std::move(identifier))
        , rowLabel(std::make_shared<ui::Label>())
    {
        contentView()->addSubview(rowLabel);
    }
    // Dumps show this name, and the header test uses it to tell cells from headers among the
    // table's subviews.
    std::string_view className() const override { return "RowCell"; }

    void layoutSubviews() override
    {
        // The label is sized from the content view's bounds, so the base class does its layout
        // before they are read.
        TableViewCell::layoutSubviews();
        rowLabel->setFrame(ui::Rect(5, 0, contentView()->bounds().width() - 10, contentView()->bounds().height()));
    }

    std::shared_ptr<ui::Label> rowLabel;
    // Section and row -1 stand for a cell not filled yet, as no real row has them.
    IndexPath filledFor { -1, -1 };
};

struct Section {
    // An empty title means a section without a header, which then takes no height either.
    std::string title;
    int rows;
};

// Answers a table from a list of sections and records what the table asks and tells.
class RecordingSource final : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    int numberOfSectionsInTableView(ui::TableView&) override { return static_cast<int>(sections.size()); }
    std::string titleForHeaderInSection(ui::TableView&, int section) override
    {
        // The index is used unchecked, so the table may ask only about sections below the count it
        // was given.
        return sections[static_cast<size_t>(section)].title;
    }
    int numberOfRowsInSection(ui::TableView&, int section) override { return sections[static_cast<size_t>(section)].rows; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, IndexPath indexPath) override
    {
        ++cellRequests;
        // The static cast holds because RowCell is the only kind of cell created here under "Row".
        // A null result stays null through the cast and leads to a new cell.
        auto cell = std::static_pointer_cast<RowCell>(table.dequeueReusableCellWithIdentifier("Row"));
        if (!cell) {
            cell = std::make_shared<RowCell>("Row");
            // The addresses serve as identities for counting and lookup; nothing reads a cell
            // through them.
            created.insert(cell.get());
        }
        cell->rowLabel->setText(rowText(indexPath));
        // Set together with the label's text, so expectCellsMatchScreen() can check one against
        // the other on a reused cell.
        cell->filledFor = indexPath;
        return cell;
    }

    double heightForRowAtIndexPath(ui::TableView&, IndexPath) override
    {
        // Counts calls, not rows: a table that measured a row twice would show up as more than the
        // number of rows.
        ++heightRequests;
        return rowHeight;
    }
    void willDisplayHeaderView(ui::TableView&, ui::TableViewHeaderFooterView& header, int section) override
    {
        // One entry for each call, in order. A section that comes back into view is logged again,
        // so the list may hold the same number twice.
        displayedHeaders.push_back(section);
        if (restyleHeaders) {
            header.textLabel()->setTextColor(ui::Color::whiteColor());
            header.setTintColor(ui::Color(0, 214.0 / 255, 68.0 / 255, 1));
        }
    }
    void didSelectRowAtIndexPath(ui::TableView& table, IndexPath indexPath) override
    {
        events.push_back("select " + rowText(indexPath));
        // Calls back into the table while it is still reporting the selection, which a delegate is
        // free to do.
        if (deselectOnSelect)
            table.deselectRowAtIndexPath(indexPath, true);
    }
    void didDeselectRowAtIndexPath(ui::TableView&, IndexPath indexPath) override
    {
        events.push_back("deselect " + rowText(indexPath));
    }

    std::vector<Section> sections;
    double rowHeight { 50 };
    bool restyleHeaders { false };
    bool deselectOnSelect { false };

    std::set<const ui::TableViewCell*> created;
    int cellRequests { 0 };
    int heightRequests { 0 };
    std::vector<int> displayedHeaders;
    std::vector<std::string> events;
};

// A full-screen table with the editor's insets: 20 points under the status bar, 50 over the bottom bar.
class TableViewTest : public ComponentFixture {
protected:
    std::shared_ptr<ui::TableView> showTable(std::vector<Section> sections, ui::EdgeInsets inset = { 20, 0, 50, 0 })
    {
        // The sections are in place before the table can ask for them. The source itself lives as
        // long as the fixture: its counters, events and created cells carry over when a test shows
        // several tables, so a test that compares events clears them itself.
        source.sections = std::move(sections);
        table = std::make_shared<ui::TableView>(ui::Rect(0, 0, 320, 568));
        table->setDataSource(&source);
        table->setDelegate(&source);
        table->setContentInset(inset);
        return show(table);
    }

    // The cells come in the order of the subviews, which need not be the order of the rows. The
    // cast drops headers and other views.
    std::vector<std::shared_ptr<RowCell>> displayedCells() const
    {
        std::vector<std::shared_ptr<RowCell>> cells;
        for (const auto& view : table->subviews()) {
            if (auto cell = std::dynamic_pointer_cast<RowCell>(view))
                cells.push_back(cell);
        }
        return cells;
    }

    std::vector<std::shared_ptr<ui::TableViewHeaderFooterView>> displayedHeaders() const
    {
        std::vector<std::shared_ptr<ui::TableViewHeaderFooterView>> headers;
        for (const auto& view : table->subviews()) {
            if (auto header = std::dynamic_pointer_cast<ui::TableViewHeaderFooterView>(view))
                headers.push_back(header);
        }
        return headers;
    }

    // The rows that overlap the table's screen, as rows of rowHeight under one header-less section.
    std::set<int> rowsOnScreen() const
    {
        std::set<int> rows;
        double top = table->contentOffset().y;
        // At offset -20 the division gives -0.4, which floor makes -1 and max lifts to row 0; the
        // last row is 10, as 500 < 548 and 550 is not. At offset 80 the rows are 1 to 12. The
        // whole 568 points count, including the parts under the insets.
        int first = std::max(0, static_cast<int>(std::floor(top / source.rowHeight)));
        for (int row = first; row * source.rowHeight < top + 568 && row < source.sections[0].rows; ++row)
            rows.insert(row);
        return rows;
    }

    // Each displayed cell lies where its row is and shows that row; together they are exactly the
    // rows on screen.
    void expectCellsMatchScreen()
    {
        std::set<int> rows;
        for (const auto& cell : displayedCells()) {
            IndexPath shown = cell->filledFor;
            EXPECT_EQ(cell->rowLabel->text(), rowText(shown));
            EXPECT_EQ(cell->frame(), ui::Rect(0, shown.row * source.rowHeight, 320, source.rowHeight)) << rowText(shown);
            // Two cells for the same row would merge into one entry of the set below. This check
            // catches them, since the table can name just one cell for a row.
            EXPECT_EQ(table->cellForRowAtIndexPath(shown), cell);
            rows.insert(shown.row);
        }
        EXPECT_EQ(rows, rowsOnScreen()) << "offset " << table->contentOffset().y;
    }

    RecordingSource source;
    std::shared_ptr<ui::TableView> table;
};

TEST_F(TableViewTest, TenThousandRowsScrollWithNoMoreCellsThanFitAndEachReusedCellIsRefilled)
{
    showTable({ { "", 10000 } });
    // 568 points of 50-point rows: at most 13 rows overlap the screen at any offset.
    const size_t mostThatFit = 13;
    // Eleven whole rows take 550 of the 568 points. The 18 left over can be split between a row
    // cut off at the top and one cut off at the bottom, which makes 13.
    EXPECT_LE(source.created.size(), mostThatFit);
    EXPECT_EQ(source.heightRequests, 10000) << "every row is measured once per reload";
    expectCellsMatchScreen();

    std::set<int> rowsSeen;
    for (int step = 0; step < 200; ++step) {
        // 37 and 50 have no common factor, so 200 steps bring the rows into every whole-point
        // position against the screen's edges, including those where 13 rows overlap it.
        host->scroll(37);
        for (const auto& cell : displayedCells())
            rowsSeen.insert(cell->filledFor.row);
        ASSERT_LE(source.created.size(), mostThatFit) << "after step " << step;
        ASSERT_LE(displayedCells().size(), mostThatFit);
    }
    expectCellsMatchScreen();
    // 7,400 points of rows went by with the same handful of cells, each refilled for the rows it showed.
    EXPECT_GT(rowsSeen.size(), 150u);
    EXPECT_EQ(source.heightRequests, 10000) << "scrolling measures no row again";

    // A drag a long way down the list, then a jump by code to the far end.
    host->drag({ 160, 500 }, { 160, 100 }, 0.25);
    expectCellsMatchScreen();
    // The largest offset is content height plus bottom inset less screen height: 500,000 + 50 -
    // 568 = 499,482. Row 9999 then ends 50 points above the screen's bottom edge.
    table->setContentOffset({ 0, 10000 * 50 + 50 - 568 });
    host->layout();
    expectCellsMatchScreen();
    EXPECT_NE(table->cellForRowAtIndexPath({ 0, 9999 }), nullptr);
    EXPECT_LE(source.created.size(), mostThatFit);
}

TEST_F(TableViewTest, ScrollingOneRowAsksForOneNewCell)
{
    showTable({ { "", 10000 } });
    int before = source.cellRequests;
    // The screen moves from -20..548 to 30..598. Row 11 (550 to 600) comes in, while row 0 still
    // shows its last 20 points. Half a point more reaches 598.5, still inside row 11.
    host->scroll(50);
    EXPECT_EQ(source.cellRequests, before + 1);
    host->scroll(0.5);
    EXPECT_EQ(source.cellRequests, before + 1) << "half a point more brings no row into view";
}

TEST_F(TableViewTest, CellForRowIsTheDisplayedCellAndNullOffScreen)
{
    showTable({ { "", 1000 } });
    auto first = table->cellForRowAtIndexPath({ 0, 0 });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::static_pointer_cast<RowCell>(first)->filledFor, (IndexPath { 0, 0 }));
    // The screen shows content from -20 to 548: row 10 (500 to 550) is the last one in view.
    EXPECT_NE(table->cellForRowAtIndexPath({ 0, 10 }), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 11 }), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 500 }), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 3, 0 }), nullptr) << "no such section";
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, -1 }), nullptr);

    // Leads to offset -20 + 25,000 = 24,980, so row 500 at 25,000 lies at 20 on screen.
    host->scroll(500 * 50);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 0 }), nullptr);
    auto middle = table->cellForRowAtIndexPath({ 0, 500 });
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->frame().y(), 500 * 50);
    EXPECT_EQ(middle->windowFrame().y(), 20) << "row 500 lies just under the top inset";
}

TEST_F(TableViewTest, InitialOffsetShowsTheTopOfTheContentInset)
{
    struct Case {
        ui::EdgeInsets inset;
        double firstHeaderOnScreen;
    };
    for (const Case& c : { Case { { 20, 0, 50, 0 }, 20 }, Case { { 0, 0, 0, 0 }, 0 }, Case { { 64, 0, 0, 0 }, 64 } }) {
        SCOPED_TRACE(c.inset.top);
        showTable({ { "First", 3 }, { "Second", 3 } }, c.inset);
        // A place on screen is the content position less the offset, so an offset of -20 puts
        // content y 0 at 20, just under the inset.
        EXPECT_EQ(table->contentOffset(), (ui::Point { 0, -c.inset.top }));
        auto headers = displayedHeaders();
        ASSERT_EQ(headers.size(), 2u);
        EXPECT_EQ(headers[0]->textLabel()->text(), "First");
        EXPECT_EQ(headers[0]->windowFrame(), ui::Rect(0, c.firstHeaderOnScreen, 320, 22));
        EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 0 })->windowFrame().y(), c.firstHeaderOnScreen + 22);
        // The insets are no part of the content size: 2 * (22 + 150) = 344 in all three cases.
        EXPECT_EQ(table->contentSize(), (ui::Size { 320, 2 * (22 + 3 * 50) }));

        core::Value dump = ui::dumpViewTree(*table);
        EXPECT_EQ(dump["contentOffset"], core::Value::array({ 0, -c.inset.top }));
        EXPECT_EQ(dump["scrollEnabled"], true);
        EXPECT_EQ(dump["allowsSelection"], true);
        table->removeFromSuperview();
    }
}

TEST_F(TableViewTest, ChangingTheInsetAfterScrollingKeepsTheOffset)
{
    showTable({ { "", 100 } });
    host->scroll(300);
    // The top inset grows by 20, but the offset stays at -20 + 300 = 280: it is neither shifted by
    // the difference nor sent back to the new top.
    table->setContentInset({ 40, 0, 50, 0 });
    EXPECT_EQ(table->contentOffset().y, 280);
}

TEST_F(TableViewTest, HeadersFloatUnderTheTopInsetUntilTheNextHeaderPushesThemUp)
{
    // Each section is a 22-point header and 10 rows of 50: sections start at 0, 522 and 1044.
    showTable({ { "A", 10 }, { "B", 10 }, { "C", 10 } });
    struct Case {
        double offset;
        // Titles of the headers in view, with where each lies on screen.
        std::vector<std::pair<std::string, double>> headers;
    };
    // A header sticks at content offset + 20 unless the next one is less than 22 points below that
    // line. At 490 the line is 510 and B lies at 522, so A moves up to 500, which is 10 on screen,
    // and B shows at 522 - 490 = 32.
    const Case cases[] = {
        { -20, { { "A", 20 }, { "B", 542 } } },
        // A sticks under the inset while its rows scroll under it; B comes up with its section.
        { 100, { { "A", 20 }, { "B", 422 } } },
        // B's header (at 522) has reached A's: A is pushed up, its bottom on B's top.
        { 490, { { "A", 10 }, { "B", 32 }, { "C", 554 } } },
        // A's section has scrolled away; B sticks.
        { 600, { { "B", 20 }, { "C", 444 } } },
        { 1100, { { "C", 20 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        table->setContentOffset({ 0, c.offset });
        host->layout();
        std::vector<std::pair<std::string, double>> headers;
        for (const auto& header : displayedHeaders()) {
            headers.emplace_back(header->textLabel()->text(), header->windowFrame().y());
            EXPECT_EQ(header->frame().height(), 22);
        }
        // The order of the subviews is not what is tested here, so the headers are sorted by title
        // to match the order in the cases.
        std::sort(headers.begin(), headers.end());
        EXPECT_EQ(headers, c.headers);

        // Headers lie over the cells.
        const auto& views = table->subviews();
        // Later subviews are drawn over earlier ones, so the last cell has to come before the
        // first header.
        size_t lastCell = 0;
        size_t firstHeader = views.size();
        for (size_t i = 0; i < views.size(); ++i) {
            if (views[i]->className() == "RowCell")
                lastCell = i;
            else if (views[i]->className() == "TableViewHeaderFooterView")
                firstHeader = std::min(firstHeader, i);
        }
        EXPECT_LT(lastCell, firstHeader);
    }
}

TEST_F(TableViewTest, TheDelegateRestylesEachHeaderBeforeItShows)
{
    // Set before the table is shown, because the first headers are announced while it appears.
    source.restyleHeaders = true;
    showTable({ { "A", 10 }, { "B", 10 }, { "C", 10 } });
    EXPECT_EQ(source.displayedHeaders, (std::vector<int> { 0, 1 }));
    for (const auto& header : displayedHeaders()) {
        core::Value dump = ui::dumpViewTree(*header);
        EXPECT_EQ(dump["class"], "TableViewHeaderFooterView");
        // The colour is written as red, green, blue and alpha in hex: 214 is D6 and 68 is 44.
        EXPECT_EQ(dump["tintColor"], "#00D644FF");
        EXPECT_EQ(dump["children"][0]["textColor"], "#FFFFFFFF");
    }
    // The band is drawn in the tint colour, behind the title's first letters' left margin.
    EXPECT_TRUE(near(snapshot().at({ 5, 30 }), 0, 214, 68, 4)) << snapshot().at({ 5, 30 });

    // Scrolling C into view asks about C alone; scrolling back shows A again and asks again.
    host->scroll(1000);
    // At offset 980 B floats under the inset and C lies at 1044 - 980 = 64. B was on display
    // before the scroll and is not announced again.
    EXPECT_EQ(source.displayedHeaders, (std::vector<int> { 0, 1, 2 }));
    host->scroll(-1000);
    // Only the last entry is checked, so the test leaves open whether other headers were announced
    // on the way back.
    EXPECT_EQ(source.displayedHeaders.back(), 0);
}

TEST_F(TableViewTest, DefaultHeaderIsALightGreyBandWithADarkTitle)
{
    showTable({ { "Section", 3 } });
    auto headers = displayedHeaders();
    ASSERT_EQ(headers.size(), 1u);
    // The header covers 20 to 42 on screen, so y = 30 lies within its band, and x = 5 is left of
    // the title.
    Pixel band = snapshot().at({ 5, 30 });
    EXPECT_GT(band.red, 230) << band;
    EXPECT_LT(band.red, 255) << band;
    // Comparing green and blue with the pixel's own red tests that it is grey without fixing the
    // shade.
    EXPECT_TRUE(near(band, band.red, band.red, band.red, 1)) << "grey " << band;
    ui::Color title = headers[0]->textLabel()->textColor();
    EXPECT_LT(title.red() + title.green() + title.blue(), 1.0);
}

TEST_F(TableViewTest, SectionsWithoutTitleHaveNoHeader)
{
    showTable({ { "", 2 }, { "Titled", 2 } });
    auto headers = displayedHeaders();
    ASSERT_EQ(headers.size(), 1u);
    // The two rows of the untitled section fill 0 to 100. The header starts right there, and its
    // first row follows 22 points lower.
    EXPECT_EQ(headers[0]->frame().y(), 100);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 1, 0 })->frame().y(), 122);
}

// Where rows of the three-section table lie on screen at the initial offset: section 0's header at 20,
// its rows from 42; section 1's header at 542.
struct TapCase {
    const char* name;
    ui::Point point;
    // A wheel turn from the initial offset of -20, so 522 leads to 502.
    double scrolledBy;
    // The row that the tap selects while selection is allowed, or empty where the tap hits no row.
    // While it is not allowed, every case expects nothing.
    std::optional<IndexPath> selected;
};

TEST_F(TableViewTest, TapSelectsTheRowUnderItOnlyWhileSelectionIsAllowed)
{
    // After a scroll of 522 a tap at 47 meets content 549, in section 1's first row (544 to 594).
    // Under the floating header, content 310 belongs to row 5, but the header takes the tap. A
    // scroll of 2,000 stops at 1166 + 50 - 568 = 648, so y = 560 is content 1,208, past the end.
    const TapCase cases[] = {
        { "first row", { 160, 45 }, 0, IndexPath { 0, 0 } },
        { "third row", { 160, 42 + 2 * 50 + 49 }, 0, IndexPath { 0, 2 } },
        { "header", { 160, 30 }, 0, std::nullopt },
        { "row of the second section after a scroll", { 160, 20 + 22 + 5 }, 522, IndexPath { 1, 0 } },
        // Content y 280 + 100 = 380 lies in row (380 - 22) / 50 = 7.
        { "row after a scroll", { 160, 100 }, 300, IndexPath { 0, 7 } },
        { "row under the floating header", { 160, 30 }, 300, std::nullopt },
        { "past the last row", { 160, 560 }, 2000, std::nullopt },
    };
    for (bool allowed : { true, false }) {
        for (const TapCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (allowed ? ", allowed" : ", not allowed"));
            source.events.clear();
            // A new table for each case, so that no selection is left over from the last one.
            showTable({ { "A", 10 }, { "B", 10 }, { "C", 2 } });
            table->setAllowsSelection(allowed);
            host->scroll(c.scrolledBy);
            host->tap(c.point);
            if (allowed && c.selected) {
                EXPECT_EQ(source.events, (std::vector<std::string> { "select " + rowText(*c.selected) }));
                EXPECT_EQ(table->indexPathForSelectedRow(), c.selected);
                auto cell = table->cellForRowAtIndexPath(*c.selected);
                ASSERT_NE(cell, nullptr);
                EXPECT_TRUE(cell->isSelected());
                EXPECT_EQ(ui::dumpViewTree(*cell)["highlighted"], true);
            } else {
                EXPECT_TRUE(source.events.empty());
                EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
            }
            table->removeFromSuperview();
        }
    }
}

TEST_F(TableViewTest, SelectedRowShowsAGreyHighlightUntilDeselectedWithoutTellingTheDelegate)
{
    showTable({ { "", 10 } });
    // The middle of row 1: content 75, which is 95 on screen.
    ui::Point rowPoint { 300, 20 + 50 + 25 };
    EXPECT_TRUE(near(snapshot().at(rowPoint), 255, 255, 255, 4)) << snapshot().at(rowPoint);
    host->tap(rowPoint);
    Pixel highlighted = snapshot().at(rowPoint);
    EXPECT_LT(highlighted.red, 240) << highlighted;
    // The limits accept a range of greys. What counts is that the highlight differs clearly from
    // the white row and is not black.
    EXPECT_GT(highlighted.red, 150) << highlighted;
    EXPECT_TRUE(near(highlighted, highlighted.red, highlighted.red, highlighted.red, 1)) << highlighted;

    table->deselectRowAtIndexPath({ 0, 1 }, true);
    host->layout();
    EXPECT_TRUE(near(snapshot().at(rowPoint), 255, 255, 255, 4)) << snapshot().at(rowPoint);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    // Deselecting by code logs no event, unlike the deselection that follows from a tap on another
    // row.
    EXPECT_EQ(source.events, (std::vector<std::string> { "select 0:1" }));
}

TEST_F(TableViewTest, TappingAnotherRowDeselectsThePreviousOneFirst)
{
    showTable({ { "", 10 } });
    host->tap({ 160, 30 });
    host->tap({ 160, 130 });
    // Content 10 is row 0 and content 110 is row 2. The delegate hears that the old row is
    // deselected before it hears of the new one, so it never has to deal with two selected rows.
    EXPECT_EQ(source.events, (std::vector<std::string> { "select 0:0", "deselect 0:0", "select 0:2" }));
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 0 })->isSelected());
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 2 })->isSelected());
}

TEST_F(TableViewTest, DelegateThatDeselectsAtOnceLeavesNoHighlight)
{
    source.deselectOnSelect = true;
    showTable({ { "", 10 } });
    // The delegate deselects during the call that reports the selection. A table that marked the
    // cell only after that call would leave it highlighted here.
    host->tap({ 160, 30 });
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 0 })->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 0 })->isHighlighted());
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableViewTest, SelectedRowKeepsItsHighlightWhenScrolledAwayAndBack)
{
    showTable({ { "", 100 } });
    host->tap({ 160, 30 });
    host->scroll(2000);
    // The selection belongs to the row, not to the cell. Row 0's cell may now show another row,
    // and it must not bring the selected state along.
    for (const auto& cell : displayedCells())
        EXPECT_FALSE(cell->isSelected()) << "reused cell for " << rowText(cell->filledFor);
    host->scroll(-2000);
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 0 })->isSelected());
}

TEST_F(TableViewTest, DragScrollsOnlyWhenScrollingIsEnabledAndIsNeverATap)
{
    struct Case {
        bool enabled;
        ui::Point from;
        ui::Point to;
        double offsetAfter;
    };
    // Moving the finger up by 200 raises the offset by 200. Moving it down changes nothing even
    // when scrolling is enabled, as the table is at its start already.
    const Case cases[] = {
        { true, { 160, 400 }, { 160, 200 }, -20 + 200 },
        { true, { 160, 200 }, { 160, 400 }, -20 },
        { false, { 160, 400 }, { 160, 200 }, -20 },
        { false, { 160, 200 }, { 160, 400 }, -20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.enabled) + " " + std::to_string(c.to.y - c.from.y));
        source.events.clear();
        showTable({ { "", 100 } });
        table->setScrollEnabled(c.enabled);
        host->drag(c.from, c.to, 0.25);
        EXPECT_EQ(table->contentOffset().y, c.offsetAfter);
        EXPECT_TRUE(source.events.empty()) << "a drag selects nothing";
        EXPECT_EQ(ui::dumpViewTree(*table)["scrollEnabled"], c.enabled);
        table->removeFromSuperview();
    }
}

TEST_F(TableViewTest, SmallMoveIsStillATap)
{
    showTable({ { "", 100 } });
    // The finger moves (2, 3), about 3.6 points, which is too short for a drag. It goes down at
    // content 80, in row 1, and the offset must not follow even this small move.
    host->drag({ 160, 100 }, { 162, 103 }, 0.1);
    EXPECT_EQ(source.events, (std::vector<std::string> { "select 0:1" }));
    EXPECT_EQ(table->contentOffset().y, -20);
}

TEST_F(TableViewTest, DragFollowsTheFingerAndStopsAtTheContentEdges)
{
    // 20 rows of 50 with insets 20 and 50: the offset runs from -20 to 1000 + 50 - 568 = 482.
    showTable({ { "", 20 } });
    window().touchDown({ 160, 500 });
    window().touchMoved({ 160, 400 });
    // The offset changes with the touch itself, without a layout in between: 100 points up from
    // -20 gives 80.
    EXPECT_EQ(table->contentOffset().y, 80);
    window().touchMoved({ 160, 300 });
    EXPECT_EQ(table->contentOffset().y, 180);
    window().touchMoved({ 160, 0 });
    EXPECT_EQ(table->contentOffset().y, 480);
    window().touchUp({ 160, 0 });
    // Only 2 points are left below the limit, so a drag of 490 goes from 480 to 482.
    host->drag({ 160, 500 }, { 160, 10 }, 0.25);
    EXPECT_EQ(table->contentOffset().y, 482);
    // The first drag is long enough for the whole way, 550 points against 502. The second begins
    // at the start of the content and must not go beyond it.
    host->drag({ 160, 10 }, { 160, 560 }, 0.25);
    host->drag({ 160, 10 }, { 160, 560 }, 0.25);
    EXPECT_EQ(table->contentOffset().y, -20);
}

TEST_F(TableViewTest, DragKeepsFollowingAfterTheTouchedRowScrolledAwayOrWasReloaded)
{
    showTable({ { "", 100 } });
    // Content 280, in row 5. The drag must not depend on that row's cell, which leaves the screen
    // on the first move.
    window().touchDown({ 160, 300 });
    window().touchMoved({ 160, -400 });
    EXPECT_EQ(table->contentOffset().y, 680);
    host->layout();
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 5 }), nullptr) << "the touched row's cell went for reuse";
    window().touchMoved({ 160, -600 });
    EXPECT_EQ(table->contentOffset().y, 880);
    // A reload in the middle of a drag keeps both the offset and the touch: the next move is 100
    // points down and gives 880 - 100 = 780.
    table->reloadData();
    host->layout();
    window().touchMoved({ 160, -500 });
    EXPECT_EQ(table->contentOffset().y, 780);
    window().touchUp({ 160, -500 });
    EXPECT_TRUE(source.events.empty());
    host->tap({ 160, 30 });
    EXPECT_EQ(source.events.size(), 1u) << "the next tap starts afresh";
}

TEST_F(TableViewTest, ControlInsideACellTakesItsOwnTouches)
{
    showTable({ { "", 10 } });
    int taps = 0;
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Row 0 lies at 20 to 70 on screen, so the button covers 25 to 65 there. The tap at (280, 45)
    // hits it, and the one at (100, 45) hits the same row beside it.
    button->setFrame(ui::Rect(250, 5, 60, 40));
    button->addTarget([&taps](ui::Control&) { ++taps; }, ui::ControlEvent::TouchUpInside);
    table->cellForRowAtIndexPath({ 0, 0 })->contentView()->addSubview(button);
    host->tap({ 280, 45 });
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(source.events.empty());
    host->tap({ 100, 45 });
    EXPECT_EQ(source.events, (std::vector<std::string> { "select 0:0" }));
}

TEST_F(TableViewTest, WheelScrollsWithinTheContentEdges)
{
    struct Case {
        int rows;
        std::vector<double> turns;
        double offsetAfter;
    };
    // What goes past the edge is dropped, not saved up: two turns of 400 stop at 482, and -30 then
    // gives 452 at once. With 3 rows the far limit would be 150 + 50 - 568 = -368, before the
    // start, so the start of -20 holds.
    const Case cases[] = {
        { 20, { 100 }, 80 },
        { 20, { -100 }, -20 },
        { 20, { 400, 400 }, 482 },
        { 20, { 400, 400, -30 }, 452 },
        // Content shorter than the screen: nowhere to go.
        { 3, { 200 }, -20 },
        { 0, { 200 }, -20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.turns.size()) + " turns");
        showTable({ { "", c.rows } });
        for (double turn : c.turns)
            host->scroll(turn);
        EXPECT_EQ(table->contentOffset().y, c.offsetAfter);
        table->removeFromSuperview();
    }
}

TEST_F(TableViewTest, ScrollToRowMovesAsLittleAsBringsTheWholeRowBetweenItsHeaderAndTheBottomInset)
{
    // Section A: header 0 to 22, rows from 22; section B: header 522 to 544, rows from 544; content 1044.
    // What shows lies between offset + 20 + 22 (inset and floating header) and offset + 568 - 50.
    struct Case {
        double scrolledFirst;
        IndexPath row;
        double offsetAfter;
    };
    // A scroll of 820 stops at the end, 1044 + 50 - 568 = 526, and the rows above are revealed
    // from there. Row 3 of section B ends at 744, and 744 - 518 = 226; row 1 of section A begins
    // at 72, and 72 - 42 = 30.
    const Case cases[] = {
        { 0, { 0, 2 }, -20 },     // already in view
        { 0, { 1, 3 }, 226 },     // below: its bottom (744) comes to the bottom inset
        { 820, { 0, 1 }, 30 },    // above: its top (72) comes under its section's header
        { 820, { 0, 0 }, -20 },   // the first row: back to the start
        { 0, { 1, 9 }, 526 },     // the last row: the content's end
        { 300, { 2, 0 }, 280 },   // a row the table does not have
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rowText(c.row) + " after scrolling " + std::to_string(c.scrolledFirst));
        showTable({ { "A", 10 }, { "B", 10 } });
        host->scroll(c.scrolledFirst);
        table->scrollToRowAtIndexPath(c.row);
        EXPECT_EQ(table->contentOffset().y, c.offsetAfter);
        // The table has sections 0 and 1. For the row it does not have, the unchanged offset is
        // the whole expectation.
        if (c.row.section < 2) {
            EXPECT_TRUE(table->cellForRowAtIndexPath(c.row)) << "the row's cell is laid out at once";
        }
        table->removeFromSuperview();
    }
}

TEST_F(TableViewTest, WheelDoesNothingWhileScrollingIsDisabled)
{
    showTable({ { "", 100 } });
    table->setScrollEnabled(false);
    host->scroll(300);
    EXPECT_EQ(table->contentOffset().y, -20);
    table->setScrollEnabled(true);
    // Turns made while scrolling was disabled are not made up for: -20 + 300 gives 280, not 580.
    host->scroll(300);
    EXPECT_EQ(table->contentOffset().y, 280);
}

TEST_F(TableViewTest, ReloadAsksAgainAndRefillsTheCells)
{
    showTable({ { "", 100 } });
    host->tap({ 160, 30 });
    // The new answers have a title, fewer rows and another height, so anything kept from the old
    // layout would show in the checks below.
    source.sections = { { "New", 2 } };
    source.rowHeight = 30;
    table->reloadData();
    host->layout();
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_EQ(table->contentSize().height, 22 + 2 * 30);
    auto cells = displayedCells();
    ASSERT_EQ(cells.size(), 2u);
    for (const auto& cell : cells) {
        EXPECT_FALSE(cell->isSelected());
        // Guards against a cell that keeps its old height of 50 after the reload.
        EXPECT_EQ(cell->frame().height(), 30);
    }
    EXPECT_NE(source.created.count(cells[0].get()), 0u) << "the reload reused the cells it had";
    EXPECT_EQ(displayedHeaders().at(0)->textLabel()->text(), "New");
}

TEST_F(TableViewTest, CellsWaitingForReuseAreNotInTheDump)
{
    showTable({ { "", 100 } });
    host->scroll(1000);
    core::Value dump = host->dump();
    // Window > root view > table.
    const core::Value& tableDump = dump["children"][0]["children"][0];
    ASSERT_EQ(tableDump["class"], "TableView");
    EXPECT_EQ(tableDump["contentOffset"], core::Value::array({ 0, 980 }));
    // At offset 980 the rows on screen are 19 to 30, so 12 children are expected. The section has
    // no title, hence no header among them.
    EXPECT_EQ(tableDump["children"].size(), rowsOnScreen().size());
    for (const auto& cell : tableDump["children"]) {
        EXPECT_EQ(cell["class"], "RowCell");
        // Frames are dumped as arrays with y at index 1. Row 19 has y 950 in the content and -30
        // on screen.
        double y = cell["frame"][1].get<double>();
        double screenY = cell["windowFrame"][1].get<double>();
        EXPECT_EQ(screenY, y - 980) << "frames in content coordinates, windowFrame on screen";
    }
}

TEST(TableViewGeometryTest, FindsRowsAndSectionsByPosition)
{
    ui::TableViewGeometry geometry;
    // Takes the header's height and then the heights of the rows; a section starts where the one
    // before it ends.
    geometry.appendSection(22, { 10, 20, 30 });
    geometry.appendSection(0, {});
    geometry.appendSection(22, { 5 });
    // Section 0: header 0-22, rows 22-32, 32-52, 52-82. Section 1 is empty at 82. Section 2: header
    // 82-104, row 104-109.
    EXPECT_EQ(geometry.contentHeight(), 109);
    struct Case {
        double y;
        std::optional<IndexPath> row;
    };
    // A row includes its top edge and not its bottom edge: 31.9 is still row 0, 32 is row 1, and
    // 82, where row 2 ends, is already the next header. Headers and places outside the content
    // give no row.
    for (const Case& c : { Case { -1, std::nullopt }, Case { 0, std::nullopt }, Case { 21.9, std::nullopt },
             Case { 22, IndexPath { 0, 0 } }, Case { 31.9, IndexPath { 0, 0 } }, Case { 32, IndexPath { 0, 1 } },
             Case { 81, IndexPath { 0, 2 } }, Case { 82, std::nullopt }, Case { 104, IndexPath { 2, 0 } },
             Case { 109, std::nullopt } }) {
        EXPECT_EQ(geometry.rowAtY(c.y), c.row) << c.y;
    }
    EXPECT_EQ(geometry.rowsBetween(30, 60), (std::vector<IndexPath> { { 0, 0 }, { 0, 1 }, { 0, 2 } }));
    // Rows that merely touch the range are left out: row 0 ends at 32 and row 2 starts at 52.
    EXPECT_EQ(geometry.rowsBetween(32, 52), (std::vector<IndexPath> { { 0, 1 } }));
    EXPECT_EQ(geometry.rowsBetween(60, 200), (std::vector<IndexPath> { { 0, 2 }, { 2, 0 } }));
    EXPECT_EQ(geometry.sectionsBetween(0, 10), (std::pair<int, int> { 0, 1 }));
    // The pair is the first section and one past the last. Empty section 1 also lies at 82 but has
    // no height to overlap, so only section 2 is reported. Past the content both numbers equal the
    // section count, which is an empty range.
    EXPECT_EQ(geometry.sectionsBetween(82, 90), (std::pair<int, int> { 2, 3 }));
    EXPECT_EQ(geometry.sectionsBetween(200, 300), (std::pair<int, int> { 3, 3 }));
}

}
}
