#include "tests/ui/ComponentFixture.h"

#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTreeDump.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using ui::Key;
using ui::Range;

// The delegate's range and replacement in a form that can be kept: the text is an owned string
// because the string_view argument need not outlive the call. The defaulted comparison lets whole
// vectors of edits be compared in one expectation.
struct Edit {
    size_t location;
    size_t length;
    std::string replacement;
    bool operator==(const Edit&) const = default;
};

// GoogleTest picks this up when an expectation on edits fails, so the message shows (2, 0, "x")
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Edit& edit)
{
    return out << "(" << edit.location << ", " << edit.length << ", \"" << edit.replacement << "\")";
}

// Records every question and notice of the field; its filter decides (accept everything by default).
class RecordingFieldDelegate final : public ui::TextFieldDelegate {
public:
    bool shouldChangeCharactersInRange(ui::TextField& field, Range range, std::string_view replacement) override
    {
        // Logged before the filter decides, so refused edits are in the list too; the tests of
        // refusal count on that.
        edits.push_back(Edit { range.location, range.length, std::string(replacement) });
        // An empty std::function tests false, which means accept. Assigning nullptr to the filter
        // therefore brings the default back in the middle of a test.
        return filter ? filter(field, range, replacement) : true;
    }
    bool textFieldShouldReturn(ui::TextField& field) override
    {
        ++returns;
        // Resigns from inside the callback, so the field has to cope with losing the focus while
        // it is still handling the Return key.
        if (resignOnReturn)
            field.resignFirstResponder();
        return false;
    }
    void textFieldDidEndEditing(ui::TextField& field) override
    {
        ++endings;
        // Copied at the moment of the notice, so a test can tell which text the delegate would
        // have read then, whatever happens to the field later.
        textAtEnd = field.text();
    }

    std::function<bool(ui::TextField&, Range, std::string_view)> filter;
    bool resignOnReturn { false };
    std::vector<Edit> edits;
    int returns { 0 };
    int endings { 0 };
    std::string textAtEnd;
};

// One thing the user does to a focused field.
struct Step {
    // Decides which of the other members run() reads: text for Type and Paste, key for Press,
    // range for Select. The rest are ignored.
    enum class Kind { Type, Press, Paste, Select } kind;
    std::string text;
    Key key { Key::Return };
    Range range;
};

// These four helpers fill the members their kind does not use with placeholders, so a table row
// shows only what matters.
Step typed(std::string text) { return Step { Step::Kind::Type, std::move(text), Key::Return, {} }; }
Step pressed(Key key) { return Step { Step::Kind::Press, {}, key, {} }; }
Step pasted(std::string text) { return Step { Step::Kind::Paste, std::move(text), Key::Return, {} }; }
Step selected(size_t location, size_t length) { return Step { Step::Kind::Select, {}, Key::Return, Range { location, length } }; }

class TextFieldTest : public ComponentFixture {
protected:
    void SetUp() override
    {
        ComponentFixture::SetUp();
        // Full screen width and 100 to 140 in height, so the taps at y 120 in the tests below hit
        // its vertical middle.
        field = std::make_shared<ui::TextField>(ui::Rect(0, 100, 320, 40));
        field->setFont(ui::Font::systemFontOfSize(18));
        field->setDelegate(&recorder);
        show(field);
    }

    void run(const Step& step)
    {
        switch (step.kind) {
        case Step::Kind::Type:
            // Text goes in character by character: typed("xy") leads to two questions to the
            // delegate, while a paste of the same text leads to one.
            host->type(step.text);
            break;
        case Step::Kind::Press:
            host->key(step.key);
            break;
        case Step::Kind::Paste:
            host->paste(step.text);
            break;
        case Step::Kind::Select:
            // Goes straight to the field and not through the host, so this step asks the delegate
            // nothing and adds no edit.
            field->setSelectedRange(step.range);
            break;
        }
    }

    // Gives the field the focus with the text and the insertion point at its end.
    void startEditing(std::string text)
    {
        // The text comes first so that the insertion point is already at its end when the focus
        // arrives.
        field->setText(std::move(text));
        // A fatal assertion in a helper returns from the helper alone; the calling test carries on
        // with its next statement.
        ASSERT_TRUE(field->becomeFirstResponder());
        host->layout();
    }

    RecordingFieldDelegate recorder;
    std::shared_ptr<ui::TextField> field;
};

TEST_F(TextFieldTest, DelegateSeesEveryEditWithItsRangeAndReplacement)
{
    struct Case {
        const char* name;
        std::string initial;
        std::vector<Step> steps;
        // The questions expected in order, each range counted in the text as it stood just before
        // that edit.
        std::vector<Edit> edits;
        std::string text;
        Range selection;
    };
    // Ranges count characters from 0. Typing "xy" after "ab" asks about (2, 0, "x"), and once that
    // is accepted about (3, 0, "y"), leaving the insertion point at 4. In the last row
    // "a\xC3\xA9z" is four bytes but three characters: Left moves from 3 to 2, and Backspace asks
    // about (1, 1) and takes out both bytes of the middle character. Rows with an empty edit list
    // have nothing to delete in that direction, so no question may be asked.
    const Case cases[] = {
        { "typing at the end", "ab", { typed("xy") }, { { 2, 0, "x" }, { 3, 0, "y" } }, "abxy", { 4, 0 } },
        { "typing after moving left", "abc", { pressed(Key::Left), pressed(Key::Left), typed("Z") }, { { 1, 0, "Z" } },
            "aZbc", { 2, 0 } },
        { "typing over the whole text", "abc", { pressed(Key::SelectAll), typed("q") }, { { 0, 3, "q" } }, "q", { 1, 0 } },
        { "typing over a selection", "abcd", { selected(1, 2), typed("-") }, { { 1, 2, "-" } }, "a-d", { 2, 0 } },
        { "backspace at the end", "abc", { pressed(Key::Backspace) }, { { 2, 1, "" } }, "ab", { 2, 0 } },
        { "backspace over a selection", "abc", { selected(0, 2), pressed(Key::Backspace) }, { { 0, 2, "" } }, "c",
            { 0, 0 } },
        { "backspace at the start asks nothing", "abc", { pressed(Key::Home), pressed(Key::Backspace) }, {}, "abc",
            { 0, 0 } },
        { "delete at the start", "abc", { pressed(Key::Home), pressed(Key::Delete) }, { { 0, 1, "" } }, "bc", { 0, 0 } },
        { "delete at the end asks nothing", "abc", { pressed(Key::Right), pressed(Key::Delete) }, {}, "abc", { 3, 0 } },
        { "left collapses a selection to its start", "abcd", { selected(1, 2), pressed(Key::Left), typed("|") },
            { { 1, 0, "|" } }, "a|bcd", { 2, 0 } },
        { "right collapses a selection to its end", "abcd", { selected(1, 2), pressed(Key::Right), typed("|") },
            { { 3, 0, "|" } }, "abc|d", { 4, 0 } },
        { "home and end", "abc", { pressed(Key::Home), typed("<"), pressed(Key::End), typed(">") },
            { { 0, 0, "<" }, { 4, 0, ">" } }, "<abc>", { 5, 0 } },
        { "cut", "abc", { selected(1, 1), pressed(Key::Cut) }, { { 1, 1, "" } }, "ac", { 1, 0 } },
        { "copy then paste", "abc", { pressed(Key::SelectAll), pressed(Key::Copy), pressed(Key::End), pressed(Key::Paste) },
            { { 3, 0, "abc" } }, "abcabc", { 6, 0 } },
        { "paste over a selection", "abcd", { selected(1, 2), pasted("XYZ") }, { { 1, 2, "XYZ" } }, "aXYZd", { 4, 0 } },
        { "characters, not bytes", "a\xC3\xA9z", { pressed(Key::Left), pressed(Key::Backspace) }, { { 1, 1, "" } }, "az",
            { 1, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the text is set, so an edit wrongly reported by setText() would show up
        // in the comparison.
        recorder.edits.clear();
        startEditing(c.initial);
        for (const Step& step : c.steps)
            run(step);
        EXPECT_EQ(recorder.edits, c.edits);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->selectedRange(), c.selection);
        // The same field serves all the rows; giving up the focus makes the next row gain it
        // afresh.
        field->resignFirstResponder();
    }
}

TEST_F(TextFieldTest, RefusedEditsChangeNothing)
{
    recorder.filter = [](ui::TextField&, Range, std::string_view) { return false; };
    startEditing("abc");
    // Leaves the insertion point at 2 of 3, so Backspace and Delete both have a character to
    // remove and must ask.
    host->key(Key::Left);
    // The final check compares with this text after a paste step as well as a cut, so it also
    // relies on host->paste() leaving the earlier clipboard text in place.
    host->clipboard().setText("held");
    // Selecting (0, 2) just before the cut gives the cut something to take; with an empty
    // selection there would be no edit to refuse.
    for (const Step& step : { typed("x"), pressed(Key::Backspace), pressed(Key::Delete), pasted("pasted"),
             selected(0, 2), pressed(Key::Cut) }) {
        Range before = field->selectedRange();
        run(step);
        EXPECT_EQ(field->text(), "abc");
        // The selecting step is meant to move the selection, and the delegate has no say in it.
        if (step.kind != Step::Kind::Select) {
            EXPECT_EQ(field->selectedRange(), before);
        }
    }
    // Six steps, of which the selecting one asks nothing.
    EXPECT_EQ(recorder.edits.size(), 5u);
    EXPECT_EQ(host->clipboard().text(), "held") << "a refused cut leaves the clipboard alone";
}

TEST_F(TextFieldTest, EditFollowsTheTextAndSelectionTheDelegateSetsWhileAsked)
{
    // The hex entry field's trick: an edit that would leave one character first sets the text to
    // that range replaced by "#", then accepts hex digits only.
    recorder.filter = [](ui::TextField& f, Range range, std::string_view replacement) {
        // This is the text before the edit, since the field asks before it changes anything. Byte
        // offsets and character offsets agree here because the case texts are plain ASCII.
        std::string text = f.text();
        // The length the edit would leave. Typing "5" over all of "#FF" gives 3 - 3 + 1 = 1, so
        // the text becomes "#" first.
        size_t after = text.size() - range.length + replacement.size();
        if (after == 1)
            f.setText(text.substr(0, range.location) + "#" + text.substr(range.location + range.length));
        // An empty replacement holds no foreign character, so the search returns npos and
        // deletions are accepted.
        return replacement.find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
    };
    struct Case {
        std::string initial;
        std::vector<Step> steps;
        std::string text;
    };
    // The accepted edit must apply to what the filter left behind, not to the range it was asked
    // about. For "#FF" with "5" typed over it, the filter sets "#" with the insertion point at 1,
    // and the digit lands there: "#5". For "#A" both deletions ask about (1, 1); the filter makes
    // that "##", and one character must still go, leaving "#". "G" is refused, yet the "#" the
    // filter set stays.
    const Case cases[] = {
        { "", { typed("A") }, "#A" },
        { "", { typed("G") }, "#" },
        { "", { typed("#") }, "#" },
        { "#A", { pressed(Key::Backspace) }, "#" },
        { "#A", { pressed(Key::Left), pressed(Key::Delete) }, "#" },
        { "#FF", { pressed(Key::SelectAll), typed("5") }, "#5" },
        { "#FF", { pressed(Key::SelectAll), pasted("7") }, "#7" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial + " then " + c.text);
        startEditing(c.initial);
        for (const Step& step : c.steps)
            run(step);
        EXPECT_EQ(field->text(), c.text);
        // The byte count serves as the character position because the expected texts are ASCII.
        EXPECT_EQ(field->selectedRange(), (Range { c.text.size(), 0 }));
        field->resignFirstResponder();
    }
}

TEST_F(TextFieldTest, TextSetFromCodeLeavesAnInsertionPointAtTheEndAndCallsNoDelegateMethod)
{
    startEditing("");
    field->setSelectedRange({ 0, 0 });
    field->setText("hello");
    EXPECT_EQ(field->selectedRange(), (Range { 5, 0 }));
    // A real selection this time: setting text must drop it, not carry (1, 3) over into the new
    // text.
    field->setSelectedRange({ 1, 3 });
    field->setText("#FFFFFFFF");
    EXPECT_EQ(field->selectedRange(), (Range { 9, 0 }));
    EXPECT_TRUE(recorder.edits.empty());
    EXPECT_EQ(recorder.endings, 0);
    // Real typing shows that the position reported above is also the one used for input, and that
    // the recorder was listening all along.
    host->type("!");
    EXPECT_EQ(recorder.edits, (std::vector<Edit> { { 9, 0, "!" } }));
    EXPECT_EQ(field->text(), "#FFFFFFFF!");
}

TEST_F(TextFieldTest, SelectionIsClampedToTheText)
{
    field->setText("abc");
    // The start is valid and stays; the length is cut to what is left, 3 - 2 = 1.
    field->setSelectedRange({ 2, 10 });
    EXPECT_EQ(field->selectedRange(), (Range { 2, 1 }));
    // A start past the end moves to the end, 3, where no length remains.
    field->setSelectedRange({ 7, 1 });
    EXPECT_EQ(field->selectedRange(), (Range { 3, 0 }));
}

TEST_F(TextFieldTest, ClearButtonWhileEditingEmptiesTheTextThroughTheDelegate)
{
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setText("#12345678");
    // Works out to x 305.5, measured from the field's right edge at 320; the disc is sampled at x
    // 300.5.
    ui::Point clearButton { 320 - 5 - 9.5, 120 };
    // Grey disc left of the white cross at its centre.
    ui::Point clearButtonDisc { clearButton.x - 5, 120 };

    // Not editing: the button is not there, so the tap focuses the field.
    EXPECT_FALSE(near(snapshot().at(clearButtonDisc), 178, 178, 178, 10));
    host->tap(clearButton);
    ASSERT_TRUE(field->isEditing());
    EXPECT_EQ(field->text(), "#12345678");
    EXPECT_TRUE(near(snapshot().at(clearButtonDisc), 178, 178, 178, 10)) << snapshot().at(clearButtonDisc);

    // The clear button has to ask like any other edit, so a refusal must keep the text.
    recorder.filter = [](ui::TextField&, Range, std::string_view) { return false; };
    host->tap(clearButton);
    EXPECT_EQ(field->text(), "#12345678") << "the delegate refused";
    recorder.filter = nullptr;
    host->tap(clearButton);
    EXPECT_EQ(field->text(), "");
    // One entry from the refused tap and one from the accepted tap, both covering the nine
    // characters in a single edit.
    EXPECT_EQ(recorder.edits, (std::vector<Edit> { { 0, 9, "" }, { 0, 9, "" } }));
    EXPECT_TRUE(field->isEditing()) << "clearing keeps the focus";
    EXPECT_EQ(recorder.endings, 0);
}

TEST_F(TextFieldTest, WithoutClearButtonATapAtTheRightPutsTheInsertionPointAtTheEnd)
{
    startEditing("abc");
    // Moved away from the end first, otherwise the final position of 3 would prove nothing about
    // the tap.
    field->setSelectedRange({ 0, 0 });
    host->tap({ 315, 120 });
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(field->selectedRange(), (Range { 3, 0 }));
    EXPECT_TRUE(recorder.edits.empty());
}

TEST_F(TextFieldTest, TapPutsTheInsertionPointAtTheTappedCharacter)
{
    const std::string text = "WWWWWWWW";
    ui::TextLayout measure;
    // Must match the font the fixture gives the field, as the tap positions are computed from
    // these widths.
    measure.setFont(ui::Font::systemFontOfSize(18));
    measure.setText(text);
    double fullWidth = measure.size().width;
    measure.setText(text.substr(0, 3));
    double threeWidth = measure.size().width;

    struct Case {
        ui::TextAlignment alignment;
        double textStart;
    };
    // The text lies 4 points in from the field's edges.
    for (const Case& c : { Case { ui::TextAlignment::Left, 4 }, Case { ui::TextAlignment::Center, 160 - fullWidth / 2 },
             Case { ui::TextAlignment::Right, 316 - fullWidth } }) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        // Drops the focus left by the previous alignment, so the first tap has to both focus the
        // field and place the insertion point.
        field->resignFirstResponder();
        field->setTextAlignment(c.alignment);
        field->setText(text);
        // Two points past the boundary between the third and fourth letters, so the nearest
        // boundary is 3.
        host->tap({ c.textStart + threeWidth + 2, 120 });
        EXPECT_TRUE(field->isEditing());
        EXPECT_EQ(field->selectedRange(), (Range { 3, 0 }));
        host->tap({ c.textStart + 1, 120 });
        EXPECT_EQ(field->selectedRange(), (Range { 0, 0 }));
        // Still inside the eighth letter but close to its right edge, so the insertion point goes
        // after it: the nearer boundary counts, not the letter that was hit.
        host->tap({ c.textStart + fullWidth - 1, 120 });
        EXPECT_EQ(field->selectedRange(), (Range { 8, 0 }));
    }
}

TEST_F(TextFieldTest, ReturnAsksTheDelegateWhichMayEndEditingOnce)
{
    startEditing("abc");
    host->key(Key::Return);
    EXPECT_EQ(recorder.returns, 1);
    EXPECT_TRUE(field->isEditing()) << "the delegate did not resign";
    EXPECT_EQ(field->text(), "abc") << "return inserts nothing";

    recorder.resignOnReturn = true;
    host->key(Key::Return);
    EXPECT_EQ(recorder.returns, 2);
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(recorder.endings, 1);
    EXPECT_EQ(recorder.textAtEnd, "abc");
    // The field has already lost the focus, so resigning again must not send a second notice.
    field->resignFirstResponder();
    EXPECT_EQ(recorder.endings, 1);
    EXPECT_TRUE(recorder.edits.empty());
}

TEST_F(TextFieldTest, LeavingTheWindowEndsEditingOnce)
{
    startEditing("abc");
    field->removeFromSuperview();
    EXPECT_FALSE(field->isEditing());
    // The window must let go of the removed field, or later keys would still be sent to it.
    EXPECT_EQ(window().firstResponder(), nullptr);
    EXPECT_EQ(recorder.endings, 1);
    field->resignFirstResponder();
    // Back in the window but without the focus, so taking it out again has no editing to end.
    root().addSubview(field);
    field->removeFromSuperview();
    EXPECT_EQ(recorder.endings, 1);
}

TEST_F(TextFieldTest, TapElsewhereKeepsTheFocus)
{
    int taps = 0;
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(ui::Rect(0, 300, 320, 60));
    button->addTarget([&taps](ui::Control&) { ++taps; }, ui::ControlEvent::TouchUpInside);
    show(button);
    host->tap({ 160, 120 });
    ASSERT_TRUE(field->isEditing());
    // The first tap hits the button, which spans 300 to 360; the next one, at 500, hits bare
    // background. Neither may take the focus from the field.
    host->tap({ 160, 330 });
    host->tap({ 160, 500 });
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(recorder.endings, 0);
    host->type("x");
    EXPECT_EQ(field->text(), "x");
}

TEST_F(TextFieldTest, FocusMovingToAnotherFieldEndsEditingOnce)
{
    // This field gets no delegate, so the count of endings can come only from the first field.
    auto other = show(std::make_shared<ui::TextField>(ui::Rect(0, 200, 320, 40)));
    host->tap({ 160, 120 });
    host->tap({ 160, 220 });
    EXPECT_FALSE(field->isEditing());
    EXPECT_TRUE(other->isEditing());
    EXPECT_EQ(recorder.endings, 1);
}

TEST_F(TextFieldTest, AllCharactersCapitalisesTypedLettersButNotPastedText)
{
    field->setAutocapitalizationType(ui::TextAutocapitalizationType::AllCharacters);
    startEditing("");
    host->type("ab1f\xC3\xA9");
    host->paste("cd");
    // Letters are capitalised before the delegate is asked, and a digit passes unchanged. The
    // accented letter is two bytes but one character, so the paste after it starts at 5, not 6.
    EXPECT_EQ(recorder.edits, (std::vector<Edit> { { 0, 0, "A" }, { 1, 0, "B" }, { 2, 0, "1" }, { 3, 0, "F" },
                                  { 4, 0, "\xC3\x89" }, { 5, 0, "cd" } }));
    // The literal is split because "c" and "d" are hex digits and would otherwise be read as part
    // of the \x89 escape.
    EXPECT_EQ(field->text(), "AB1F\xC3\x89" "cd");
}

TEST_F(TextFieldTest, PasteTakesTheClipboardAsOneEdit)
{
    startEditing("#");
    host->paste("FF8800AA");
    EXPECT_EQ(recorder.edits, (std::vector<Edit> { { 1, 0, "FF8800AA" } }));
    EXPECT_EQ(field->text(), "#FF8800AA");
    EXPECT_EQ(field->selectedRange(), (Range { 9, 0 }));
    // An empty clipboard pastes nothing and asks nothing.
    host->paste("");
    // Still the one edit from the first paste.
    EXPECT_EQ(recorder.edits.size(), 1u);
}

TEST_F(TextFieldTest, DisabledFieldTakesNoFocus)
{
    field->setEnabled(false);
    host->tap({ 160, 120 });
    EXPECT_FALSE(field->isEditing());
    // Disabling blocks focus requested from code as well as focus from a tap.
    EXPECT_FALSE(field->becomeFirstResponder());
}

TEST_F(TextFieldTest, DumpCarriesTextColourSizeAndAlignment)
{
    field->setText("#FFFFFFFF");
    field->setTextColor(ui::Color::blackColor());
    field->setTextAlignment(ui::TextAlignment::Center);
    core::Value dump = ui::dumpViewTree(*field);
    EXPECT_EQ(dump["class"], "TextField");
    EXPECT_EQ(dump["text"], "#FFFFFFFF");
    // Written as red, green, blue and alpha in hex, so opaque black ends in FF.
    EXPECT_EQ(dump["textColor"], "#000000FF");
    EXPECT_EQ(dump["fontSize"], 18);
    EXPECT_EQ(dump["textAlignment"], "center");
    field->setText("");
    // An empty text is still written, as an empty string.
    EXPECT_EQ(ui::dumpViewTree(*field)["text"], "");
}

TEST_F(TextFieldTest, DrawsItsTextInItsColourWithoutABackground)
{
    // White and blue both have a full blue channel, so any blend of white text over this backdrop
    // keeps blue high, while a dark or coloured field background would lower it.
    root().setBackgroundColor(ui::Color(0, 0, 1, 1));
    field->setText("WWWW");
    field->setTextColor(ui::Color::whiteColor());
    host->layout();
    auto shot = snapshot();
    int whitePixels = 0;
    // Samples along the middle line every half point, starting where the text does.
    for (double x = 4; x < 80; x += 0.5) {
        Pixel pixel = shot.at({ x, 120 });
        EXPECT_GE(pixel.blue, 250) << "the blue backdrop shows around and through the text at " << x;
        // Red tells text from backdrop: high in white, zero in blue.
        if (pixel.red > 200)
            ++whitePixels;
    }
    EXPECT_GT(whitePixels, 10);
    // Right of the text the backdrop must be pure blue, which also rules out a white background
    // that the blue check alone would let pass.
    EXPECT_TRUE(near(shot.at({ 300, 120 }), 0, 0, 255, 4));
}

}
}
