// The editor screen as it starts: sections and their headers, the rows' fills, cell reuse, the frames
// on both display heights, the element cell's layout, an empty catalogue and the start-up order.

#include "tests/editor/EditorFixture.h"

#include "platform/hosts/ScriptRunner.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "tests/support/CaseNames.h"

#include <sstream>

#include <algorithm>

namespace editor_test {
namespace {

using tintwright::CustomTableCell;

// Launches the editor on small catalogues and compares the resulting screen with fixed
// expectations, through the controller's table methods, the view tree, sampled pixels, log lines
// and the script dump. Parameterised cases cover the rules that depend on data: how a record fills
// its row, how the screen height moves the frames, and how the cell height moves the labels. The
// cell tests build a cell directly and need no running editor, while the others go through the
// fixture, whose launch must come before any access to the editor or its table.
const ui::Color headerGreen { 0, 214.0 / 255.0, 68.0 / 255.0, 1 };

// Collects the header views among the table's subviews and sorts them by vertical position. The
// order of subviews is not relied on to be the order on screen, so the sort is what makes index i
// stand for section i.
std::vector<std::shared_ptr<ui::TableViewHeaderFooterView>> headersOf(ui::TableView& table)
{
    std::vector<std::shared_ptr<ui::TableViewHeaderFooterView>> headers;
    for (const auto& child : table.subviews()) {
        if (auto header = std::dynamic_pointer_cast<ui::TableViewHeaderFooterView>(child))
            headers.push_back(header);
    }
    std::sort(headers.begin(), headers.end(), [](const auto& a, const auto& b) { return a->frame().y() < b->frame().y(); });
    return headers;
}

// The lower case "bubbles" has to land between "Alerts" and "Colors". A plain comparison of
// character codes would put it after both, since capitals come before small letters there.
TEST_F(EditorTest, SectionsAreSortedWithoutRegardToCaseAndRecordsWithoutSectionGoUnderMissingSection)
{
    launch(core::Value::array({
        element("a", "First bubble", "#112233FF", nullptr, nullptr, "bubbles"),
        element("b", "An alert", "#445566FF", nullptr, nullptr, "Alerts"),
        element("c", "A colour", "#778899FF", nullptr, nullptr, "Colors"),
        element("d", "Second bubble", "#AABBCCFF", nullptr, nullptr, "bubbles"),
        element("e", "Homeless", "#DDEEFFFF", nullptr, nullptr, nullptr),
    }));
    auto& table = app->table();

    ASSERT_EQ(editor().numberOfSectionsInTableView(table), 4);
    std::vector<std::string> titles;
    for (int s = 0; s < 4; ++s)
        titles.push_back(editor().titleForHeaderInSection(table, s));
    EXPECT_EQ(titles, (std::vector<std::string> { "Alerts", "bubbles", "Colors", "MISSING SECTION" }));

    // Rows follow the same order, catalogue order within a section.
    EXPECT_EQ(editor().numberOfRowsInSection(table, 1), 2);
    // "First bubble" and "Second bubble" are the first and fourth records of the catalogue, yet
    // they become rows 0 and 1 of section 1, because grouping gathers them without changing their
    // relative order.
    EXPECT_EQ(app->cell(1, 0)->name()->text(), "First bubble");
    EXPECT_EQ(app->cell(1, 1)->name()->text(), "Second bubble");
    EXPECT_EQ(app->cell(0, 0)->name()->text(), "An alert");

    // The headers on screen: the titles in white on opaque green, the first one under the top bar.
    auto headers = headersOf(table);
    // Stops the test before the loop indexes four headers. More than four are tolerated.
    ASSERT_GE(headers.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(headers[i]->textLabel()->text(), titles[i]);
        EXPECT_EQ(headers[i]->textLabel()->textColor(), ui::Color::whiteColor());
        EXPECT_EQ(headers[i]->tintColor(), headerGreen);
    }
    // The table starts at the top of the window, and its top inset of 20 points pushes the first
    // header down to just below the top bar.
    EXPECT_EQ(headers[0]->windowFrame().y(), 20);
    // The first header is 22 points high and so spans 20 to 42 in the window. The sample at height
    // 31 is its middle, far to the right of the title, and each channel may be off by 4.
    EXPECT_TRUE(near(app->snapshot().at({ 300, 31 }), 0, 214, 68, 4)) << app->snapshot().at({ 300, 31 });
}

struct FillCase {
    const char* what;
    core::Value color;
    core::Value options;
    core::Value value;
    std::optional<ui::Color> background; // none: the pattern shows through
    std::string label;
    ui::Color text;
};

// GoogleTest finds this function through the type's namespace and uses it to name the case in
// failure messages, instead of printing the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* out)
{
    *out << c.what;
}

// Joins the editor fixture with the parameter interface, so every case gets its own folders and
// its own launch.
class RowFillTest : public EditorTest, public ::testing::WithParamInterface<FillCase> { };

TEST_P(RowFillTest, FillsTheRowFromItsRecord)
{
    const FillCase& c = GetParam();
    launch(core::Value::array({ element("k", "Element", c.color, c.options, c.value) }));
    auto cell = app->cell(0, 0);
    ASSERT_TRUE(cell);

    EXPECT_EQ(cell->name()->text(), "Element");
    EXPECT_EQ(cell->description()->text(), "What it colours");
    EXPECT_EQ(cell->colorLabel()->text(), c.label);
    // A case without an expected background skips this check. The two greys around the brightness
    // limit are thus judged by their text colour and label alone.
    if (c.background) {
        EXPECT_EQ(cell->backgroundColor(), c.background);
    }
    // One text colour applies to all three labels, chosen from the row's fill.
    for (const auto& label : { cell->name(), cell->description(), cell->colorLabel() })
        EXPECT_EQ(label->textColor(), c.text) << label->text();
    EXPECT_EQ(cell->frame().height(), 50);
}

const ui::Color black = ui::Color::blackColor();
const ui::Color white = ui::Color::whiteColor();
// Integers and a real number are mixed on purpose: the cases look up 16, 18.5 and 14.0, and the
// last must still find the integer 14.
const core::Value sizes = { { "Small", 14 }, { "Medium", 16 }, { "Large", 18.5 } };
const core::Value flags = { { "Show", true }, { "Hide", false } };

// Pure red gets white text, so brightness is not the plain mean of the channels: that would be
// 1/3, above the limit of 0.3, and would give black. The alpha of "nearlyClear" is 16/255, about
// 0.06, which is below 0.2. In the option cases the label is the title whose value equals the
// record's value, and it stays empty when none does. A colour text, when there is one, takes the
// label's place.
INSTANTIATE_TEST_SUITE_P(Fills, RowFillTest,
    ::testing::Values(
        FillCase { "dark", "#203040FF", nullptr, nullptr, ui::Color(0x20 / 255.f, 0x30 / 255.f, 0x40 / 255.f, 1), "#203040FF", white },
        FillCase { "midBlue", "#3366CCFF", nullptr, nullptr, ui::Color(0x33 / 255.f, 0x66 / 255.f, 0xCC / 255.f, 1), "#3366CCFF", black },
        FillCase { "bright", "#FFEE00FF", nullptr, nullptr, ui::Color(1, 0xEE / 255.f, 0, 1), "#FFEE00FF", black },
        // Grey 76 is just under brightness 0.3, grey 77 just over it.
        FillCase { "justUnder", "#4C4C4CFF", nullptr, nullptr, std::nullopt, "#4C4C4CFF", white },
        FillCase { "justOver", "#4D4D4DFF", nullptr, nullptr, std::nullopt, "#4D4D4DFF", black },
        // Alpha below 0.2 counts as bright, however dark the colour.
        FillCase { "nearlyClear", "#00000010", nullptr, nullptr, std::nullopt, "#00000010", black },
        // The text is shown as it is, even when lower case.
        FillCase { "lowerCase", "#ff0000ff", nullptr, nullptr, ui::Color(1, 0, 0, 1), "#ff0000ff", white },
        FillCase { "emptyColor", "", nullptr, nullptr, white, "", black },
        FillCase { "nullColor", nullptr, nullptr, nullptr, white, "", black },
        FillCase { "optionByValue", nullptr, sizes, 16, white, "Medium", black },
        FillCase { "optionByNumericValue", nullptr, sizes, 18.5, white, "Large", black },
        FillCase { "integerMatchesReal", nullptr, sizes, 14.0, white, "Small", black },
        FillCase { "booleanValue", nullptr, flags, false, white, "Hide", black },
        FillCase { "oneMatchesTrue", nullptr, flags, 1, white, "Show", black },
        FillCase { "textNeverMatchesNumber", nullptr, sizes, "16", white, "", black },
        FillCase { "unmatchedValue", nullptr, sizes, 17, white, "", black },
        FillCase { "optionsWithoutValue", nullptr, sizes, nullptr, white, "", black },
        FillCase { "colorWinsOverValue", "#FFFFFFFF", sizes, 16, white, "#FFFFFFFF", black }),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EditorTest, TranslucentRowShowsTheBackdropPatternThrough)
{
    launch(core::Value::array({ element("clear", "Clear", "#00000000"), element("white", "White", "#FFFFFFFF") }));
    // Over the opaque white row the pixels are white; over the clear row the tile shows, which is not
    // uniformly white somewhere along the row.
    auto shot = app->snapshot();
    ui::Rect clearRow = app->cell(0, 0)->windowFrame();
    // Walks along the clear row in steps of 1.5 points and stops at the first pixel that differs
    // from white by more than 2. One such pixel is enough, since parts of the tile may be white
    // themselves.
    bool patterned = false;
    for (double x = 2; x < 140 && !patterned; x += 1.5)
        patterned = !near(shot.at({ x, clearRow.maxY() - 3 }), 255, 255, 255, 2);
    EXPECT_TRUE(patterned);
    EXPECT_TRUE(near(shot.at({ 150, app->cell(0, 1)->windowFrame().maxY() - 3 }), 255, 255, 255, 1));
}

TEST_F(EditorTest, DarkCellReusedForARowWithoutColourShowsBlackOnWhite)
{
    // Fifteen dark rows come first and fifteen without a colour follow. Either half is 750 points
    // high, more than the 568 of the screen, so the two halves can be looked at one after the
    // other.
    core::Value catalogue = core::Value::array();
    for (int i = 0; i < 15; ++i)
        catalogue.push_back(element("dark" + std::to_string(i), "Dark " + std::to_string(i), "#101010FF"));
    for (int i = 0; i < 15; ++i)
        catalogue.push_back(element("none" + std::to_string(i), "None " + std::to_string(i), ""));
    launch(catalogue);

    // These raw pointers serve as identities for the later comparison and are not dereferenced
    // again.
    std::vector<CustomTableCell*> darkCells;
    for (int row = 0; row < 15; ++row) {
        // Rows outside the screen have no cell, so the lookup gives null and they are passed over.
        if (auto cell = app->cell(0, row)) {
            ASSERT_EQ(cell->name()->textColor(), white);
            darkCells.push_back(cell.get());
        }
    }
    // Without any dark cell on record the reuse count below would mean nothing.
    ASSERT_FALSE(darkCells.empty());

    // Scrolls by 850 points. The dark rows end at 772 in the table's content, a header of 22 plus
    // 15 rows of 50, so all of them have left the screen.
    app->host->scroll(15 * 50 + 100);
    int reused = 0;
    for (int row = 15; row < 30; ++row) {
        auto cell = app->cell(0, row);
        if (!cell)
            continue;
        // Adds one when this cell had shown a dark row before. That is the case of interest: the
        // white text and dark fill of the earlier row must have been replaced, even though the new
        // record has no colour to set.
        reused += std::count(darkCells.begin(), darkCells.end(), cell.get());
        EXPECT_EQ(cell->backgroundColor(), white) << row;
        EXPECT_EQ(cell->colorLabel()->text(), "") << row;
        for (const auto& label : { cell->name(), cell->description(), cell->colorLabel() })
            EXPECT_EQ(label->textColor(), black) << row;
    }
    // Were all cells new, the checks in the loop would pass without having tested reuse.
    EXPECT_GT(reused, 0) << "no cell was reused";
}

// The bottom bar is 50 points high and sits on the lower edge, so its top is the screen height
// less 50: 568 gives 518 and 480 gives 430.
struct FrameCase {
    double height;
    ui::Rect bottomView;
};

void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << "screen height " << c.height;
}

class EditorFramesTest : public EditorTest, public ::testing::WithParamInterface<FrameCase> { };

TEST_P(EditorFramesTest, LaysOutEveryViewFromTheScreenSize)
{
    const FrameCase& c = GetParam();
    launch(core::Value::array({ element("k", "Element", "#123456FF") }), { 320, c.height });
    auto& e = editor();

    EXPECT_EQ(e.parts().bgView()->frame(), ui::Rect(0, 0, 320, c.height));
    EXPECT_EQ(e.parts().tableView()->frame(), ui::Rect(0, 0, 320, c.height));
    EXPECT_EQ(e.parts().topView()->frame(), ui::Rect(0, 0, 320, 20));
    EXPECT_EQ(e.parts().hiddenView()->frame(), ui::Rect(0, 20, 320, 20));
    // Frames are in the coordinates of the superview. The label sits at the origin of the version
    // strip, which itself begins 20 points down the screen.
    EXPECT_EQ(e.parts().appVersion()->frame(), ui::Rect(0, 0, 320, 20));
    EXPECT_EQ(e.parts().bottomView()->frame(), c.bottomView);
    EXPECT_EQ(e.parts().saveButton()->frame(), ui::Rect(80, 5, 180, 40));
    // The table fills the whole screen and runs beneath both bars. The insets equal the heights of
    // the bars, 20 and 50, so the first and last rows can be scrolled clear of them.
    EXPECT_EQ(e.parts().tableView()->contentInset(), (ui::EdgeInsets { 20, 0, 50, 0 }));

    // Back to front: backdrop, version strip, table, top bar, bottom bar holding the button.
    const auto& subviews = e.view()->subviews();
    // Guards the indexing below. Any view added to or taken from the editor shifts these
    // positions, and the script dump test relies on them as well.
    ASSERT_EQ(subviews.size(), 5u);
    EXPECT_EQ(subviews[0], e.parts().bgView());
    EXPECT_EQ(subviews[1], e.parts().hiddenView());
    EXPECT_EQ(subviews[2], e.parts().tableView());
    EXPECT_EQ(subviews[3], e.parts().topView());
    EXPECT_EQ(subviews[4], e.parts().bottomView());
    EXPECT_EQ(e.parts().appVersion()->superview(), e.parts().hiddenView().get());
    EXPECT_EQ(e.parts().saveButton()->superview(), e.parts().bottomView().get());

    // "Save Theme" on its stretchable light green pictures, the title in 26 points.
    EXPECT_EQ(e.parts().saveButton()->currentTitle(), "Save Theme");
    EXPECT_EQ(e.parts().saveButton()->titleLabel()->font(), ui::Font::systemFontOfSize(26));
    EXPECT_TRUE(e.parts().saveButton()->isEnabled());
    // The normal picture is fetched before the button is highlighted, because the current picture
    // depends on the button's state. Comparing the two surfaces then shows that highlighting
    // brings in a different image.
    auto picture = e.parts().saveButton()->currentBackgroundImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->capInsets(), (ui::EdgeInsets { 18, 18, 18, 18 }));
    e.parts().saveButton()->setHighlighted(true);
    ASSERT_TRUE(e.parts().saveButton()->currentBackgroundImage());
    EXPECT_NE(e.parts().saveButton()->currentBackgroundImage()->surface(), picture->surface());
    e.parts().saveButton()->setHighlighted(false);

    // The backdrop is the tile pattern; the table has no background of its own.
    ASSERT_TRUE(e.parts().bgView()->backgroundColor());
    EXPECT_TRUE(e.parts().bgView()->backgroundColor()->isPattern());
    EXPECT_EQ(e.parts().tableView()->backgroundColor(), ui::Color::clearColor());
}

// The height is cut to an integer for the name, since a double would be printed with a decimal
// point, which test names may not contain.
INSTANTIATE_TEST_SUITE_P(Screens, EditorFramesTest,
    ::testing::Values(FrameCase { 568, ui::Rect(0, 518, 320, 50) }, FrameCase { 480, ui::Rect(0, 430, 320, 50) }),
    [](const auto& info) { return "Height" + std::to_string(int(info.param.height)); });

struct CellLayoutCase {
    double height;
    ui::Rect name;
    ui::Rect description;
};

void PrintTo(const CellLayoutCase& c, std::ostream* out)
{
    *out << "cell height " << c.height;
}

// Needs no editor, catalogue or folders, so it builds on the plain parameterised test class.
class CellLayoutTest : public ::testing::TestWithParam<CellLayoutCase> { };

TEST_P(CellLayoutTest, PlacesTheThreeLabels)
{
    const auto& c = GetParam();
    auto cell = std::make_shared<CustomTableCell>(ui::TableViewCellStyle::Subtitle, "CustomTableCell");
    cell->setFrame(ui::Rect(0, 0, 320, c.height));
    // The labels get their frames during layout. The cell is in no window that would lay it out,
    // so the test asks for it.
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->name()->frame(), c.name);
    EXPECT_EQ(cell->description()->frame(), c.description);
    EXPECT_EQ(cell->colorLabel()->frame(), ui::Rect(245, 0, 70, 15));
}

// The name is as high as the cell less 20, and the description starts 25 above the lower edge. A
// height of 50 gives 30 and 25, a height of 49.5 gives 29.5 and 24.5. The colour label does not
// depend on the height. The decimal point in 49.5 is why the name goes through testName.
INSTANTIATE_TEST_SUITE_P(Heights, CellLayoutTest,
    ::testing::Values(CellLayoutCase { 50, ui::Rect(5, 0, 260, 30), ui::Rect(5, 25, 315, 25) },
        CellLayoutCase { 49.5, ui::Rect(5, 0, 260, 29.5), ui::Rect(5, 24.5, 315, 25) }),
    [](const auto& info) { return testsupport::testName("Height" + testing::PrintToString(info.param.height)); });

TEST(CustomTableCellTest, NewCellHasItsThreeLabelsInOrderWithBlackText)
{
    CustomTableCell cell(ui::TableViewCellStyle::Subtitle, "CustomTableCell");
    const auto& labels = cell.contentView()->subviews();
    // The order of subviews is also the drawing order, so the colour label is drawn over the name
    // where the two overlap, between 245 and 265 points across.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0], cell.name());
    EXPECT_EQ(labels[1], cell.description());
    EXPECT_EQ(labels[2], cell.colorLabel());

    EXPECT_EQ(cell.name()->font(), ui::Font::systemFontOfSize(21));
    EXPECT_TRUE(cell.name()->adjustsFontSizeToFitWidth());
    EXPECT_EQ(cell.description()->font(), ui::Font::systemFontOfSize(12));
    EXPECT_TRUE(cell.description()->adjustsFontSizeToFitWidth());
    EXPECT_EQ(cell.description()->numberOfLines(), 0);
    EXPECT_EQ(cell.colorLabel()->font(), ui::Font::systemFontOfSize(9));
    EXPECT_EQ(cell.colorLabel()->textAlignment(), ui::TextAlignment::Right);
    for (const auto& label : { cell.name(), cell.description(), cell.colorLabel() }) {
        EXPECT_EQ(label->textColor(), ui::Color::blackColor());
        // The labels and the content view have no background, which lets the fill of the cell, or
        // the backdrop behind a translucent one, show around the text.
        EXPECT_FALSE(label->backgroundColor());
    }
    EXPECT_FALSE(cell.contentView()->backgroundColor());
}

TEST_F(EditorTest, EveryRowIsFiftyPointsHighWhateverItsDescription)
{
    // A description of 400 characters cannot fit the label at its normal size, so a row that grew
    // with its text would show up here.
    std::string longText(400, 'x');
    launch(core::Value::array({ element("a", "A", "#FF0000FF", nullptr, nullptr, "S", longText),
        element("b", "B", "#00FF00FF", nullptr, nullptr, "S", "short") }));
    // Positions are in the table's content: the header takes 22 points, the first row starts
    // there, and the second follows 50 later at 72.
    EXPECT_EQ(app->cell(0, 0)->frame(), ui::Rect(0, 22, 320, 50));
    EXPECT_EQ(app->cell(0, 1)->frame(), ui::Rect(0, 72, 320, 50));
}

TEST_F(EditorTest, TheVersionLabelLiesUnderTheTopBarBehindTheTable)
{
    launch(core::Value::array({ element("k", "Element", "#123456FF") }));
    auto& e = editor();
    EXPECT_EQ(e.parts().appVersion()->text(), "Tintwright v2.1");
    EXPECT_EQ(e.parts().appVersion()->font(), ui::Font::systemFontOfSize(7));
    EXPECT_EQ(e.parts().appVersion()->textColor(), ui::Color(0, 0, 0, 0.5));
    EXPECT_EQ(e.parts().appVersion()->textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(e.parts().appVersion()->windowFrame(), ui::Rect(0, 20, 320, 20));

    // With the table out of the way, its grey text is drawn in the middle of the strip.
    e.parts().tableView()->setHidden(true);
    auto shot = app->snapshot();
    int darkInMiddle = 0;
    // Samples an area of 40 by 8 points every half point, which is one pixel at scale 2, for 80
    // times 16 samples. Text in half transparent black leaves some pixels with red below 170, and
    // more than five of them count as drawn text.
    for (double x = 140; x < 180; x += 0.5)
        for (double y = 26; y < 34; y += 0.5)
            darkInMiddle += shot.at({ x, y }).red < 170;
    EXPECT_GT(darkInMiddle, 5);
}

TEST_F(EditorTest, StartsUpInOrderWithTheEditorInsideANavigationControllerWithItsBarHidden)
{
    launch(core::Value::array({ element("k", "Element", "#123456FF") }));
    auto lines = log.lines();
    auto install = std::find(lines.begin(), lines.end(), "-[CustomViewController install]");
    ASSERT_NE(install, lines.end());
    // The search starts at the install line, not at the beginning of the log, so a path line
    // written earlier would not satisfy it.
    auto path = std::find_if(install, lines.end(), [](const std::string& l) { return l.starts_with("path: "); });
    ASSERT_NE(path, lines.end()) << "the model is built after the install line";
    EXPECT_EQ(*path, "path: " + (deviceRoot() / "var/mobile/Documents/Tintwright/Info.plist").string());
    EXPECT_EQ(log.count("-[CustomViewController install]"), 1u);

    EXPECT_TRUE(app->navigation().isNavigationBarHidden());
    EXPECT_EQ(editor().parts().saveFileQueue()->label(), "org.tintwright.Tintwright.savefilequeue2");
    EXPECT_EQ(editor().themeDictionary().size(), 4u);
    ASSERT_EQ(editor().elements().size(), 1u);
    // Both containers hold the same record.
    EXPECT_EQ(editor().elements()[0], editor().sections().at(0).records.at(0));
}

TEST_F(EditorTest, EditorLogsItsDestructionWhenTheApplicationGoes)
{
    launch(core::Value::array({ element("k", "Element", "#123456FF") }));
    EXPECT_EQ(log.count("-[CustomViewController dealloc]"), 0u);
    // Dropping the app ends the application and releases the host and then the delegate, which
    // holds the window. The log belongs to the fixture and outlives them. A reference cycle that
    // kept the editor alive would leave the count at 0.
    app.reset();
    EXPECT_EQ(log.count("-[CustomViewController dealloc]"), 1u);
}

}
}

namespace editor_test {
namespace {

TEST_F(EditorTest, LeavingTheScreenIsLoggedBeforeTheBaseBehaviour)
{
    launch(core::Value::array({ element("k", "Element", "#123456FF") }));
    // The call goes to the navigation container, so the log line also shows that the container
    // passes the event on to the editor.
    app->navigation().viewWillDisappear(false);
    EXPECT_EQ(log.count("-[CustomViewController viewWillDisappear:]"), 1u);
}

// What a user on a server sees through the script: the dump of the editor's tree.
TEST_F(EditorTest, ScriptDumpShowsTheEditorsTree)
{
    launch(core::Value::array({ element("k", "Element", "#123456FF") }));
    std::ostringstream out;
    ui::ScriptRunner runner(*app->host, out);
    // The dump is written to the stream given to the runner as JSON, and is parsed back below.
    runner.runLine("dump -");
    core::Value tree = core::Value::parse(out.str());
    // The first child of the root is the navigation container's view, and its first child is the
    // editor's view. Children are listed back to front, so index 2 is the table and index 4 the
    // bottom bar.
    const auto& editorView = tree["children"][0]["children"][0];
    ASSERT_EQ(editorView["children"].size(), 5u);
    const auto& bottomBar = editorView["children"][4];
    EXPECT_EQ(bottomBar["class"], "BlurView");
    EXPECT_EQ(bottomBar["frame"], core::Value::array({ 0, 518, 320, 50 }));
    EXPECT_EQ(bottomBar["children"][0]["class"], "Toolbar");
    EXPECT_EQ(bottomBar["children"][0]["hostedLayer"], true);
    EXPECT_EQ(bottomBar["children"][0]["barTintColor"], "#FFFFFF54");
    EXPECT_EQ(bottomBar["children"][1]["title"], "Save Theme");
    const auto& table = editorView["children"][2];
    EXPECT_EQ(table["class"], "TableView");
    // Searches by class because headers are subviews of the table too, so the cell has no fixed
    // index.
    bool foundCell = false;
    for (const auto& child : table["children"]) {
        if (child["class"] == "CustomTableCell") {
            foundCell = true;
            EXPECT_EQ(child["backgroundColor"], "#123456FF");
        }
    }
    EXPECT_TRUE(foundCell);
}

}
}
