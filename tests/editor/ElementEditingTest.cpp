// Editing an element: a colour through the picker laid over the editor, an option through the choice
// sheet; what reaches the record and the row on screen, and when the picker goes.

#include "tests/editor/EditorFixture.h"

#include "model/HexColor.h"

namespace editor_test {
namespace {

using tintwright::ColorPickerViewController;
namespace HexColor = tintwright::HexColor;

// Edits elements as a user would and follows each edit into the record, the row's cell and the
// life of the picker or sheet. A tap on a row without options lays a colour picker over the
// editor; a tap on a row with options opens an action sheet. The picker's answer comes back with a
// section and row, while the sheet's answer is applied to the position saved at the tap. Record
// and cell change at once, but the picker remains for a fade of 0.3 seconds, so tests of its
// removal must advance the host's time.
const ui::Color black = ui::Color::blackColor();
const ui::Color white = ui::Color::whiteColor();

// Takes the three labels together, since the text colour rule covers the whole row. The label's
// text is added to a failure to tell which one was wrong.
void expectTextColor(const tintwright::CustomTableCell& cell, const ui::Color& color)
{
    for (const auto& label : { cell.name(), cell.description(), cell.colorLabel() })
        EXPECT_EQ(label->textColor(), color) << label->text();
}

class ColorEditTest : public EditorTest {
protected:
    void SetUp() override
    {
        // A dark, a bright and an empty colour, in rows 0, 1 and 2 of the single section.
        launch(core::Value::array({
            element("first", "First", "#112233FF"),
            element("second", "Second", "#EEEEEEFF"),
            element("blank", "Blank", ""),
        }));
    }

    // Taps the row and checks that the picker covers the editor at once.
    ColorPickerViewController& openPicker(int row)
    {
        app->tapRow(0, row);
        auto& e = editor();
        EXPECT_TRUE(e.parts().colorPickerView());
        EXPECT_TRUE(e.parts().colorPickerNavController());
        // A function that returns a reference cannot use the ASSERT macros, which return without a
        // value. The expectations record the failure and the exception ends the test before a null
        // pointer is dereferenced.
        if (!e.parts().colorPickerView() || !e.parts().colorPickerNavController())
            throw std::runtime_error("no picker");
        return *e.parts().colorPickerView();
    }

    // Looks the picker up on every call, so it must be used while a picker exists: after
    // openPicker and before the fade has ended.
    ui::View& pickerView() { return *editor().parts().colorPickerView()->view(); }
};

TEST_F(ColorEditTest, PickerCoversTheWholeEditorAtOnceAsAChildWithItsBarHidden)
{
    auto& picker = openPicker(1);
    auto& e = editor();
    const auto& navigationView = e.parts().colorPickerNavController()->view();
    // The last subview is the frontmost, so nothing of the editor is drawn over the picker.
    EXPECT_EQ(e.view()->subviews().back(), navigationView);
    EXPECT_EQ(navigationView->windowFrame(), ui::Rect(0, 0, 320, 568));
    EXPECT_EQ(picker.view()->windowFrame(), ui::Rect(0, 0, 320, 568));
    EXPECT_EQ(navigationView->alpha(), 1);
    EXPECT_EQ(picker.view()->alpha(), 1);
    EXPECT_TRUE(e.parts().colorPickerNavController()->isNavigationBarHidden());
    EXPECT_EQ(e.parts().colorPickerNavController()->topViewController(), e.parts().colorPickerView());
    EXPECT_EQ(e.parts().colorPickerNavController()->parentViewController(), &e);
    EXPECT_EQ(picker.delegate, &e);
    // The picker carries the position of the tapped row, which it hands back with its answer.
    EXPECT_EQ(picker.selectedSection(), 0);
    EXPECT_EQ(picker.selectedRow(), 1);
    // The tap's highlight is gone from the row.
    EXPECT_FALSE(app->table().indexPathForSelectedRow());
    EXPECT_FALSE(app->cell(0, 1)->isHighlighted());
    EXPECT_TRUE(app->navigation().isNavigationBarHidden());
}

struct StartCase {
    const char* what;
    core::Value color;
    ui::Color start;
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.what;
}

class StartingColourTest : public EditorTest, public ::testing::WithParamInterface<StartCase> { };

TEST_P(StartingColourTest, PickerStartsFromTheRecordsColourOrOpaqueWhite)
{
    launch(core::Value::array({ element("k", "Element", GetParam().color) }));
    app->tapRow(0, 0);
    ASSERT_TRUE(editor().parts().colorPickerView());
    EXPECT_EQ(editor().parts().colorPickerView()->initialColor(), GetParam().start);
}

// The third case has an alpha of 0x80, about one half, so a picker that dropped the alpha and
// started opaque would fail. Null and empty text both mean that there is no colour, and start at
// white.
INSTANTIATE_TEST_SUITE_P(Colours, StartingColourTest,
    ::testing::Values(StartCase { "null", nullptr, white }, StartCase { "empty", "", white },
        StartCase { "text", "#3366CC80", HexColor::colorFromHexString("#3366CC80") }),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ColorEditTest, SelectColorWritesTheHexTextRecoloursTheRowAndFadesThePickerOut)
{
    openPicker(1);
    app->tapButton(pickerView(), "Red");
    // Weak references let the test watch both controllers without keeping them alive; owning ones
    // would make the expiry checks below fail.
    std::weak_ptr<ColorPickerViewController> picker = editor().parts().colorPickerView();
    std::weak_ptr<ui::NavigationController> navigation = editor().parts().colorPickerNavController();
    app->tapButton(pickerView(), "Select Color");

    // The record first, the cell as the fade's new state, both at once.
    auto record = editor().elements()[1];
    EXPECT_EQ(record->color, "#FF0000FF");
    EXPECT_TRUE(record->value.is_null());
    auto cell = app->cell(0, 1);
    EXPECT_EQ(cell->backgroundColor(), ui::Color(1, 0, 0, 1));
    EXPECT_EQ(cell->colorLabel()->text(), "#FF0000FF");
    expectTextColor(*cell, white);
    // The alpha already reads 0 here, because the view takes its final value when the fade begins
    // and just the drawing lags behind.
    EXPECT_EQ(picker.lock()->view()->alpha(), 0);
    EXPECT_EQ(navigation.lock()->view()->alpha(), 0);

    // Still on screen, fading, until 0.3 seconds have passed.
    app->host->wait(0.25);
    // At 0.25 seconds the fade of 0.3 is still running. The further 0.1 below brings the total to
    // 0.35, past its end.
    ASSERT_TRUE(editor().parts().colorPickerView());
    EXPECT_TRUE(navigation.lock()->view()->isDescendantOf(*editor().view()));
    app->host->wait(0.1);
    EXPECT_FALSE(editor().parts().colorPickerView());
    EXPECT_FALSE(editor().parts().colorPickerNavController());
    EXPECT_TRUE(picker.expired());
    EXPECT_TRUE(navigation.expired());
    EXPECT_TRUE(editor().childViewControllers().empty());
    // Five is the number of views the editor has without a picker, so the navigation view has been
    // taken out again.
    EXPECT_EQ(editor().view()->subviews().size(), 5u);
    EXPECT_EQ(log.count("-[ColorPickerViewController dealloc]"), 1u);

    // The table was not reloaded: the same cell still shows the row.
    EXPECT_EQ(app->cell(0, 1), cell);
    auto shot = app->snapshot();
    EXPECT_TRUE(near(shot.at({ 40, cell->windowFrame().maxY() - 3 }), 255, 0, 0, 4)) << shot.at({ 40, cell->windowFrame().maxY() - 3 });
}

struct RuleCase {
    const char* what;
    ui::Color color;
    ui::Color text;
};

void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.what;
}

class TextRuleAfterEditTest : public ColorEditTest, public ::testing::WithParamInterface<RuleCase> { };

TEST_P(TextRuleAfterEditTest, EditedRowTakesTheTextColourRule)
{
    openPicker(0);
    // Calls the editor the way the picker does, with an exact colour that no tap on a swatch is
    // needed for. Opening the picker first gives this dismissal something to fade out and remove.
    editor().dismissWithColorSectionAndRow(GetParam().color, 0, 0);
    auto cell = app->cell(0, 0);
    // The expected text comes from the converter and not from a literal, because 0.3 times 255 is
    // 76.5 and falls between two hex steps.
    EXPECT_EQ(editor().elements()[0]->color, HexColor::hexStringForColor(GetParam().color));
    expectTextColor(*cell, GetParam().text);
    app->host->wait(0.3);
    EXPECT_FALSE(editor().parts().colorPickerView());
}

// Brightness exactly 0.3 gives white; anything above gives black; alpha below 0.2 counts as bright.
INSTANTIATE_TEST_SUITE_P(Rule, TextRuleAfterEditTest,
    ::testing::Values(RuleCase { "greyAtTheLimit", ui::Color(0.3, 0.3, 0.3, 1), white },
        RuleCase { "greyJustOver", ui::Color(0.31, 0.31, 0.31, 1), black },
        RuleCase { "nearlyClearBlack", ui::Color(0, 0, 0, 0.1), black },
        RuleCase { "black", ui::Color(0, 0, 0, 1), white }),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ColorEditTest, RemoveColorEmptiesTheRecordAndWhitensTheRow)
{
    openPicker(0);
    app->tapButton(pickerView(), "Remove Color");
    EXPECT_EQ(editor().elements()[0]->color, "");
    auto cell = app->cell(0, 0);
    EXPECT_EQ(cell->backgroundColor(), white);
    // After a removal the label holds a single space, whereas a row filled afresh from an empty
    // record holds an empty text.
    EXPECT_EQ(cell->colorLabel()->text(), " ");
    expectTextColor(*cell, black);
    app->host->wait(0.3);
    EXPECT_FALSE(editor().parts().colorPickerView());
}

TEST_F(ColorEditTest, CancelChangesNothingAndFadesOutOverThreeTenths)
{
    openPicker(0);
    // A swatch is chosen but not confirmed, so cancelling has a pending colour to discard.
    app->tapButton(pickerView(), "Blue");
    app->tapButton(pickerView(), "Cancel");
    EXPECT_EQ(editor().elements()[0]->color, "#112233FF");
    auto cell = app->cell(0, 0);
    EXPECT_EQ(cell->colorLabel()->text(), "#112233FF");
    EXPECT_EQ(cell->backgroundColor(), HexColor::colorFromHexString("#112233FF"));
    expectTextColor(*cell, white);
    // The two waits bracket the end of the fade: the picker is still there at 0.29 seconds and
    // gone at 0.31.
    app->host->wait(0.29);
    EXPECT_TRUE(editor().parts().colorPickerView());
    app->host->wait(0.02);
    EXPECT_FALSE(editor().parts().colorPickerView());
    EXPECT_FALSE(editor().parts().colorPickerNavController());
}

TEST_F(ColorEditTest, EveryEditGetsAFreshPicker)
{
    openPicker(0);
    std::weak_ptr<ColorPickerViewController> first = editor().parts().colorPickerView();
    app->tapButton(pickerView(), "Cancel");
    app->host->wait(0.4);
    auto& second = openPicker(2);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(second.selectedRow(), 2);
    // The first picker ended its fade with alpha 0. Had it or its container been kept for the
    // second edit, it would come up invisible.
    EXPECT_EQ(second.view()->alpha(), 1);
    EXPECT_EQ(editor().parts().colorPickerNavController()->view()->alpha(), 1);
}

TEST_F(ColorEditTest, TapDuringTheFadeMakesNoSecondPickerAndLeavesNone)
{
    openPicker(0);
    // Kept as an identity, to show below that the tap did not put another picker in its place.
    auto* fading = editor().parts().colorPickerView().get();
    app->tapButton(pickerView(), "Cancel");
    app->host->wait(0.1);
    // The fading picker takes no touches; the tap reaches the table.
    app->tapRow(0, 2);
    EXPECT_EQ(editor().parts().colorPickerView().get(), fading);
    // The log has one line for the picker opened at the start, so no second one was built, not
    // even briefly.
    EXPECT_EQ(log.count("-[ColorPickerViewController initWithColorSectionAndRow:selectedSection:selectedRow:]"), 1u);
    // With the 0.1 waited before, 0.4 seconds have passed since the cancel, so the first fade has
    // ended and its clean-up is not disturbed by the tap in between.
    app->host->wait(0.3);
    EXPECT_FALSE(editor().parts().colorPickerView());
    EXPECT_FALSE(editor().parts().colorPickerNavController());
    EXPECT_EQ(editor().view()->subviews().size(), 5u);
    EXPECT_TRUE(editor().childViewControllers().empty());
}

TEST_F(EditorTest, ColourMessageForARowOffScreenChangesOnlyTheRecord)
{
    core::Value catalogue = core::Value::array();
    for (int i = 0; i < 30; ++i)
        catalogue.push_back(element("k" + std::to_string(i), "Row " + std::to_string(i), "#FFFFFFFF"));
    launch(catalogue);
    app->tapRow(0, 0);
    // Row 25 starts at 22 + 25 * 50 = 1272 points, far below the screen, and so has no cell to
    // update.
    ASSERT_FALSE(app->cell(0, 25));
    editor().dismissWithColorSectionAndRow(ui::Color(0, 0, 1, 1), 0, 25);
    EXPECT_EQ(editor().elements()[25]->color, "#0000FFFF");
    // The picker was opened for row 0, yet that row keeps its colour: the position in the message
    // decides which record changes.
    EXPECT_EQ(app->cell(0, 0)->colorLabel()->text(), "#FFFFFFFF");
    app->host->wait(0.4);

    // When it scrolls into view it is drawn from the record.
    app->host->scroll(2000);
    auto cell = app->cell(0, 25);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->colorLabel()->text(), "#0000FFFF");
    expectTextColor(*cell, white);
}

TEST_F(EditorTest, ColourMessageForAPositionOutsideTheTableChangesNothing)
{
    launch(core::Value::array({ element("k", "Element", "#FFFFFFFF") }));
    app->tapRow(0, 0);
    // One position lies past the end and the other has a negative section. Both leave the record
    // alone, and the picker is still faded out and removed.
    editor().dismissWithColorSectionAndRow(ui::Color(0, 0, 1, 1), 3, 7);
    editor().dismissWithNoColorSectionAndRow(-1, 0);
    app->host->wait(0.4);
    EXPECT_EQ(editor().elements()[0]->color, "#FFFFFFFF");
    EXPECT_FALSE(editor().parts().colorPickerView());
}

// Options

class OptionChoiceTest : public EditorTest {
protected:
    std::shared_ptr<ui::ActionSheet> openSheet(int section, int row)
    {
        app->tapRow(section, row);
        auto sheet = app->topmost<ui::ActionSheet>();
        // Records the failure but returns the null pointer all the same, so callers assert on the
        // result before using it.
        EXPECT_TRUE(sheet);
        return sheet;
    }

    // Includes the cancel button, which the sheet counts among its buttons.
    static std::vector<std::string> titlesOf(const ui::ActionSheet& sheet)
    {
        std::vector<std::string> titles;
        for (long i = 0; i < sheet.numberOfButtons(); ++i)
            titles.push_back(sheet.buttonTitleAtIndex(i));
        return titles;
    }
};

TEST_F(OptionChoiceTest, SheetIsTitledWithTheNameAndListsTheOptionsWithoutRegardToCaseThenCancel)
{
    launch(core::Value::array({ element("k", "Letters", nullptr, { { "beta", 2 }, { "Alpha", 1 }, { "gamma", 3 } }, 1) }));
    auto sheet = openSheet(0, 0);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "Letters");
    EXPECT_EQ(titlesOf(*sheet), (std::vector<std::string> { "Alpha", "beta", "gamma", "Cancel" }));
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    // The tapped position is kept while the sheet is open, as the sheet's answer says which option
    // was chosen but not for which row.
    EXPECT_EQ(editor().parts().savedIndexPath(), (ui::IndexPath { 0, 0 }));
    EXPECT_FALSE(editor().parts().colorPickerView());
}

TEST_F(OptionChoiceTest, EmptyOptionsGiveCancelAlone)
{
    // An empty set of options is not the same as null: null makes the tap open the colour picker,
    // while an empty object still opens the sheet.
    launch(core::Value::array({ element("k", "Nothing", nullptr, core::Value::object()) }));
    auto sheet = openSheet(0, 0);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(titlesOf(*sheet), (std::vector<std::string> { "Cancel" }));
    app->tapButton(*sheet, "Cancel");
    EXPECT_FALSE(app->topmost<ui::ActionSheet>());
}

TEST_F(OptionChoiceTest, ChoosingAnOptionStoresItsValueAndShowsItsTitle)
{
    launch(core::Value::array({ element("color", "Colour", "#FFFFFFFF"),
        element("size", "Text Size", nullptr, { { "Small", 14 }, { "Medium", 16 }, { "Large", 18 } }, 16) }));
    EXPECT_EQ(app->cell(0, 1)->colorLabel()->text(), "Medium");
    auto sheet = openSheet(0, 1);
    ASSERT_TRUE(sheet);
    app->tapButton(*sheet, "Large");

    auto record = editor().elements()[1];
    EXPECT_EQ(record->value, 18);
    // The value is stored with the type it has in the options, an integer here, and not as the
    // button's title or as a real number.
    EXPECT_TRUE(record->value.is_number_integer());
    // An element that had no colour at all stays that way; the choice does not turn it into an
    // empty text.
    EXPECT_FALSE(record->color);
    EXPECT_EQ(app->cell(0, 1)->colorLabel()->text(), "Large");
    // A completed choice clears the saved position.
    EXPECT_FALSE(editor().parts().savedIndexPath());
    EXPECT_FALSE(app->topmost<ui::ActionSheet>());
    EXPECT_EQ(editor().elements()[0]->color, "#FFFFFFFF");
}

TEST_F(OptionChoiceTest, CancelAndAnOptionNamedCancelChangeNothing)
{
    launch(core::Value::array({ element("k", "Mode", nullptr, { { "Cancel", "c" }, { "Keep", "k" } }, "k") }));
    auto sheet = openSheet(0, 0);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(titlesOf(*sheet), (std::vector<std::string> { "Cancel", "Keep", "Cancel" }));

    // The option named "Cancel" first, then the cancel button itself.
    for (size_t which : { 0u, 1u }) {
        if (which == 1) {
            // The first pass closed the sheet, so the second needs a new one.
            sheet = openSheet(0, 0);
            ASSERT_TRUE(sheet);
        }
        // Both buttons carry the same title, so they are told apart by their order: the option
        // comes first and the sheet's own cancel button last. Choosing the option leaves "k" in
        // place and does not store its value "c".
        auto cancels = buttonsTitled(*sheet, "Cancel");
        ASSERT_EQ(cancels.size(), 2u);
        app->host->tap(centerOf(cancels[which]->windowFrame()));
        EXPECT_FALSE(app->topmost<ui::ActionSheet>()) << which;
        EXPECT_EQ(editor().elements()[0]->value, "k") << which;
        EXPECT_EQ(app->cell(0, 0)->colorLabel()->text(), "Keep") << which;
        // Cancel leaves the tapped position until the next choice replaces it.
        EXPECT_EQ(editor().parts().savedIndexPath(), (ui::IndexPath { 0, 0 })) << which;
    }
}

TEST_F(OptionChoiceTest, TwoElementsWithOneNameEachKeepTheirOwnChoice)
{
    // The tapped row's record takes the choice, not the first record of that name.
    core::Value shapes = { { "Round", "round" }, { "Square", "square" } };
    // Name, options and starting value are the same in both records, so nothing but the row
    // position can tell them apart.
    launch(core::Value::array({ element("a", "Shape", nullptr, shapes, "round"), element("b", "Shape", nullptr, shapes, "round") }));
    auto sheet = openSheet(0, 1);
    ASSERT_TRUE(sheet);
    app->tapButton(*sheet, "Square");
    EXPECT_EQ(editor().elements()[0]->value, "round");
    EXPECT_EQ(editor().elements()[1]->value, "square");
    EXPECT_EQ(app->cell(0, 0)->colorLabel()->text(), "Round");
    EXPECT_EQ(app->cell(0, 1)->colorLabel()->text(), "Square");
}

TEST_F(OptionChoiceTest, OptionChoiceNeverTouchesTheColourAndColourEditsNeverTheValue)
{
    // The first record has an empty colour text and options, and its tap opens the sheet; the
    // second has a value but no options, and its tap opens the picker. It is the options that
    // decide which one appears.
    launch(core::Value::array({ element("opt", "Option", "", { { "On", true }, { "Off", false } }, true),
        element("col", "Colour", "#FFFFFFFF", nullptr, 5) }));
    auto sheet = openSheet(0, 0);
    ASSERT_TRUE(sheet);
    app->tapButton(*sheet, "Off");
    // The stored value is the boolean false, which must not be taken for a missing value.
    EXPECT_EQ(editor().elements()[0]->value, false);
    EXPECT_EQ(editor().elements()[0]->color, "");

    app->tapRow(0, 1);
    ASSERT_TRUE(editor().parts().colorPickerView());
    app->tapButton(*editor().parts().colorPickerView()->view(), "Remove Color");
    EXPECT_EQ(editor().elements()[1]->value, 5);
}

}
}
