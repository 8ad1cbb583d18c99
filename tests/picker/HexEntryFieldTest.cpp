// The hex entry field on the picker screen, driven as a user drives it through the headless host's
// script: what typing, deleting and pasting leave in the field, and what committing an entry (return,
// or any other loss of focus) does to the wheel and the screen.

#include "tests/picker/PickerScreen.h"

#include "platform/hosts/ScriptRunner.h"

#include <sstream>
#include <string>
#include <vector>

using namespace picker_test;

namespace {

// Drives the one hex field of the fixture's picker through script lines, then reads back the
// field, the wheel and what the recorder was told. Typing and pasting change the text and may tell
// the delegate a colour. The wheel moves only when the edit is committed or another control is
// used.
class HexEntryFieldTest : public PickerScreenTest {
protected:
    // Each call makes a fresh runner over the same host, so focus, selection and text carry over
    // between calls only because the host holds them: "key selectall" in one call still governs
    // "type 5" in the next. The output is dropped, so a line's effect shows only in the screen's
    // state.
    void run(std::initializer_list<std::string_view> lines)
    {
        std::ostringstream output;
        ui::ScriptRunner runner(*host, output);
        for (std::string_view line : lines)
            runner.runLine(line);
    }
};

struct EditCase {
    std::string_view name;
    // Script lines run with the field focused, emptied or not, the insertion point at the end.
    bool startEmpty;
    std::vector<std::string_view> lines;
    std::string_view expectedText;
};

TEST_F(HexEntryFieldTest, EditsLeaveTheExpectedText)
{
    // All cases start from white, so a field that is not emptied holds "#FFFFFFFF", nine
    // characters and already full. A single character typed into an empty field, or over the whole
    // text, first turns the text into "#". That is why "type G" leaves "#" although the letter is
    // refused, and why 5 over everything gives "#5". A paste of several characters gets no such
    // hash. The tap at 310, 90 lands in the field 10 points from its right edge, halfway down the
    // patch.
    const EditCase cases[] = {
        { "letter A into an empty field", true, { "type A" }, "#A" },
        { "letter G into an empty field", true, { "type G" }, "#" },
        { "hash into an empty field", true, { "type #" }, "#" },
        { "typed lower case is upper-cased by the keyboard", true, { "type a" }, "#A" },
        { "typing a whole code", true, { "type FF0000FF" }, "#FF0000FF" },
        { "deleting back to the hash", true, { "type A", "key backspace" }, "#" },
        { "deleting the hash too", true, { "type A", "key backspace", "key backspace" }, "" },
        { "whole text replaced by 5", false, { "key selectall", "type 5" }, "#5" },
        { "a tenth character is refused", false, { "type 1" }, "#FFFFFFFF" },
        { "a paste too long is refused whole", true, { "type FF", "paste 1234567" }, "#FF" },
        { "nine characters pasted into an empty field", true, { "paste #12345678" }, "#12345678" },
        { "nine characters pasted over the whole text", false, { "key selectall", "paste zz!!+zz!?" },
            "zz!!+zz!?" },
        { "seven characters with a hash are refused", true, { "paste #FF8800" }, "" },
        { "six digits pasted gain no hash", true, { "paste FF8800" }, "FF8800" },
        { "pasted lower case is kept", true, { "paste ff88" }, "ff88" },
        { "the clear button empties the field", false, { "tap 310 90" }, "" },
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        openPicker(ui::Color::whiteColor());
        if (c.startEmpty)
            focusEmptyField();
        else
            focusField();
        for (std::string_view line : c.lines)
            run({ line });
        EXPECT_EQ(field().text(), c.expectedText);
        // Edits alone change no colour: only a commit (or "Select Color") does.
        EXPECT_EQ(wheel().selectionColor(), ui::Color::whiteColor());
        // The next case opens a picker of its own, so no text or focus leaks from one case into
        // another.
        closePicker();
    }
}

// The text grows as #FF, #FF8, #FF88, #FF880, #FF8800, and only the lengths of three and six
// digits are whole codes, so only those two steps tell a colour. The backspace returns to five
// digits and tells nothing.
TEST_F(HexEntryFieldTest, TypingToldTheDelegateEachWholeCodeWhileTheWheelWaitsForTheCommit)
{
    const ui::Color orange = colorFromBytes(0xFF, 0x88, 0x00, 0xFF);
    openPicker(ui::Color::whiteColor());
    focusEmptyField();
    recorder.colorChanges.clear();
    struct Step {
        std::string_view line;
        std::optional<ui::Color> told; // the colour told by this step, if any
    } steps[] = {
        { "type FF", std::nullopt },
        { "type 8", colorFromBytes(0xFF, 0xFF, 0x88, 0xFF) }, // "#FF8", a whole code of three digits
        { "type 8", std::nullopt },
        { "type 0", std::nullopt },
        { "type 0", orange },
        { "key backspace", std::nullopt },
    };
    for (const Step& step : steps) {
        // Counting before each step catches a colour told twice as well as one not told.
        size_t before = recorder.colorChanges.size();
        run({ step.line });
        SCOPED_TRACE(std::string(step.line) + " leaves " + field().text());
        if (!step.told) {
            EXPECT_EQ(recorder.colorChanges.size(), before);
            continue;
        }
        // Has to stop the test on failure, since back() on an empty list is undefined.
        ASSERT_EQ(recorder.colorChanges.size(), before + 1);
        EXPECT_EQ(recorder.colorChanges.back().color, step.told);
        EXPECT_EQ(recorder.colorChanges.back().row, picker->selectedRow());
        // The delegate has heard the new colour, yet the wheel still shows the one the picker was
        // opened on.
        EXPECT_EQ(wheel().selectionColor(), ui::Color::whiteColor());
    }
    closePicker();
}

// The wheel colour is also what the picker and its patch must report. The shown text is that
// colour written out again as "#" and eight upper-case digits, not what was typed: "#36c" comes
// back as "#3366CCFF".
struct CommitCase {
    std::string_view name;
    std::vector<std::string_view> lines;
    ui::Color wheelColor;
    std::string_view shownText;
    ui::Color textColor;
};

TEST_F(HexEntryFieldTest, ReturnCommitsAWholeCodeOrNineCharactersAndFallsBackToWhite)
{
    const ui::Color white = ui::Color::whiteColor();
    const ui::Color black = ui::Color::blackColor();
    const ui::Color orange = colorFromBytes(0xFF, 0x88, 0x00, 0xFF);
    // Two kinds of bad entry end differently. A text that is neither a whole code nor nine
    // characters long, such as "#FF88" or "#", is replaced by white before it is committed. Nine
    // characters are committed whatever they are, so "zz!!+zz!?" reaches the colour conversion and
    // comes out as clear black, "#00000000".
    const CommitCase cases[] = {
        { "a full code", { "type FF0000FF", "key return" }, colorFromBytes(0xFF, 0, 0, 0xFF), "#FF0000FF", white },
        { "six digits typed after the hash", { "type FF8800", "key return" }, orange, "#FF8800FF", black },
        { "six digits pasted without hash", { "paste FF8800", "key return" }, orange, "#FF8800FF", black },
        { "three digits", { "type 36c", "key return" }, colorFromBytes(0x33, 0x66, 0xCC, 0xFF), "#3366CCFF", black },
        { "eight digits without hash", { "paste FF0000FF", "key return" }, colorFromBytes(0xFF, 0, 0, 0xFF),
            "#FF0000FF", white },
        { "a code still being typed", { "type FF88", "key return" }, white, "#FFFFFFFF", black },
        { "a hash alone", { "type #", "key return" }, white, "#FFFFFFFF", black },
        { "lower case rewritten in upper case", { "paste #ff8800cc", "key return" },
            colorFromBytes(0xFF, 0x88, 0x00, 0xCC), "#FF8800CC", black },
        { "nine characters that are no code", { "paste zz!!+zz!?", "key return" }, ui::Color(0, 0, 0, 0),
            "#00000000", black },
        { "an empty field", { "key return" }, white, "#FFFFFFFF", black },
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        // Opened on another colour, so falling back to white is a visible change.
        openPicker(ui::Color(0.2, 0.4, 0.6, 1));
        focusEmptyField();
        for (std::string_view line : c.lines)
            run({ line });
        // Return gives up the focus as well as committing.
        EXPECT_FALSE(field().isEditing());
        EXPECT_EQ(wheel().selectionColor(), c.wheelColor);
        EXPECT_EQ(picker->color(), c.wheelColor);
        EXPECT_EQ(picker->colorPatch()->backgroundColor(), c.wheelColor);
        EXPECT_EQ(field().text(), c.shownText);
        EXPECT_EQ(field().textColor(), c.textColor);
        // The slider has to follow a typed alpha too: CC in "#FF8800CC" moves it off the full
        // value.
        EXPECT_EQ(picker->opacitySlider()->value(), wheel().opacity());
        EXPECT_TRUE(recorder.messages.empty());
        closePicker();
    }
}

// Starts on red, so that white at the end can only come from committing the empty field.
TEST_F(HexEntryFieldTest, ClearButtonThenLosingTheFocusGivesWhite)
{
    openPicker(ui::Color(1, 0, 0, 1));
    focusField();
    run({ "tap 310 90" });
    ASSERT_EQ(field().text(), "");
    // Clearing empties the text but does not end the edit, so nothing is committed yet.
    ASSERT_TRUE(field().isEditing());
    // Taps elsewhere keep the focus; the commit waits for the focus to go.
    tap("Blue");
    EXPECT_TRUE(field().isEditing());
    EXPECT_EQ(field().text(), "#0000FFFF");
    // The Blue preset has filled the field again, so it is emptied a second time before the focus
    // goes.
    run({ "key selectall", "key backspace" });

    // Drops the focus directly, without the return key, to show that the commit belongs to the end
    // of editing and not to the key.
    field().resignFirstResponder();
    EXPECT_EQ(wheel().selectionColor(), ui::Color::whiteColor());
    EXPECT_EQ(field().text(), "#FFFFFFFF");
    EXPECT_EQ(field().textColor(), ui::Color::blackColor());
}

TEST_F(HexEntryFieldTest, EachEndOfEditingCommitsOnce)
{
    openPicker(ui::Color(0.2, 0.4, 0.6, 1));
    // Sits between the wheel and the picker: it counts each report and passes it on, so the picker
    // still updates the screen as usual.
    struct CountingWheelDelegate : ui::ColorWheelDelegate {
        explicit CountingWheelDelegate(ui::ColorWheelDelegate& next) : next(next) { }
        void colorPickerDidChangeSelection(ui::ColorWheel& wheel) override
        {
            ++reports;
            next.colorPickerDidChangeSelection(wheel);
        }
        ui::ColorWheelDelegate& next;
        int reports { 0 };
    } counting(*picker);
    wheel().setDelegate(&counting);

    focusEmptyField();
    run({ "type 00FF00FF", "key return" });
    // Return both finishes the entry and takes the focus away; a commit on each of the two would
    // count 2 here.
    EXPECT_EQ(counting.reports, 1);
    EXPECT_EQ(field().text(), "#00FF00FF");
    // The counter lives on this function's stack, so the wheel must be handed back to the picker
    // before it goes.
    wheel().setDelegate(picker.get());
}

// "#12" is overwritten by the Green preset with "#00FF00FF". Two backspaces leave "#00FF00", and
// typing 80 makes "#00FF0080", so the commit gives green with an alpha of 0x80.
TEST_F(HexEntryFieldTest, TheWheelRewritesTheFieldWhileEditing)
{
    openPicker(ui::Color::whiteColor());
    focusEmptyField();
    run({ "type 12" });
    tap("Green");
    EXPECT_TRUE(field().isEditing());
    EXPECT_EQ(field().text(), "#00FF00FF");
    // The text now typed goes on from the rewritten text.
    run({ "key backspace", "key backspace", "type 80", "key return" });
    EXPECT_EQ(wheel().selectionColor(), colorFromBytes(0, 0xFF, 0, 0x80));
}

}
