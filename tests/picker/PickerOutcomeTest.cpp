// The three outcome buttons: each sends exactly its one message with the position the picker was
// created with; "Select Color" delivers the colour the field spells, taken through the wheel. Also the
// trace lines of creation and destruction, and views that outlive the screen.

#include "tests/picker/PickerScreen.h"

#include "tests/support/LogCapture.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace picker_test;

namespace {

class PickerOutcomeTest : public PickerScreenTest {
protected:
    const Message& onlyMessage()
    {
        static const Message none { Message::Kind::NoChange, std::nullopt, -1, -1 };
        EXPECT_EQ(recorder.messages.size(), 1u);
        return recorder.messages.empty() ? none : recorder.messages.front();
    }
};

struct PositionCase {
    int32_t section;
    int32_t row;
};

TEST_F(PickerOutcomeTest, RemoveAndSelectHandBackThePositionUnchanged)
{
    const PositionCase positions[] = {
        { 0, 0 },
        { 3, 17 },
        { std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min() },
        { -1, 2 },
    };
    for (const PositionCase& position : positions) {
        SCOPED_TRACE(std::to_string(position.section) + ", " + std::to_string(position.row));

        openPicker(ui::Color(0.2, 0.4, 0.6, 1), position.section, position.row);
        tap("Remove Color");
        const Message& removed = onlyMessage();
        EXPECT_EQ(removed.kind, Message::Kind::NoColor);
        EXPECT_EQ(removed.section, position.section);
        EXPECT_EQ(removed.row, position.row);
        closePicker();
        recorder.messages.clear();

        openPicker(ui::Color(0.2, 0.4, 0.6, 1), position.section, position.row);
        tap("Select Color");
        const Message& selected = onlyMessage();
        EXPECT_EQ(selected.kind, Message::Kind::Color);
        EXPECT_EQ(selected.section, position.section);
        EXPECT_EQ(selected.row, position.row);
        closePicker();
        recorder.messages.clear();
    }
}

TEST_F(PickerOutcomeTest, CancelAndRemoveSayNothingAboutTheColour)
{
    for (std::string_view title : { "Cancel", "Remove Color" }) {
        SCOPED_TRACE(std::string(title));
        openPicker(ui::Color(0.2, 0.4, 0.6, 1), 2, 5);
        // Whatever the screen shows by now does not matter.
        tap("Red");
        focusEmptyField();
        host->type("00FF00");
        tap(title);

        const Message& message = onlyMessage();
        EXPECT_EQ(message.kind, title == "Cancel" ? Message::Kind::NoChange : Message::Kind::NoColor);
        EXPECT_EQ(message.color, std::nullopt);
        // Neither reads the field: the typed text stays as it is.
        EXPECT_EQ(field().text(), "#00FF00");
        closePicker();
        recorder.messages.clear();
    }
}

TEST_F(PickerOutcomeTest, SelectWithNoChangeDeliversTheStartingColourInWholeSteps)
{
    // 25.5, 127.5, 196.35 and 229.5 steps of 1/255: each is cut down to the step below.
    openPicker(ui::Color(0.1, 0.5, 0.77, 0.9), 1, 2);
    tap("Select Color");
    const Message& message = onlyMessage();
    ASSERT_EQ(message.kind, Message::Kind::Color);
    EXPECT_EQ(message.color, colorFromBytes(25, 127, 196, 229));
    EXPECT_EQ(picker->color(), message.color);
    EXPECT_EQ(field().text(), "#197FC4E5");
}

// What "Select Color" delivers after one way of changing the colour, from the same starting colour.
struct SelectCase {
    const char* name;
    // A preset to tap, or none.
    const char* preset;
    // Text typed into the emptied field (not committed with Return), or none.
    const char* typed;
    ui::Color delivered;
    // The field's text once the colour is delivered, or none where it does not matter.
    const char* fieldAfter;
};

TEST_F(PickerOutcomeTest, SelectDeliversTheColourTheLastChangeMade)
{
    const SelectCase cases[] = {
        { "a preset", "Blue", nullptr, ui::Color(0, 0, 1, 1), nullptr },
        // Six digits read as an opaque colour; text typed but not committed still counts.
        { "typed six digits", nullptr, "FF8800", colorFromBytes(0xFF, 0x88, 0x00, 0xFF), "#FF8800FF" },
        // "#" alone (the G is refused) decodes to all components 0.
        { "text that is no code", nullptr, "G", ui::Color(0, 0, 0, 0), nullptr },
    };
    for (const SelectCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        openPicker(ui::Color(0.2, 0.4, 0.6, 1));
        if (testCase.preset)
            tap(testCase.preset);
        if (testCase.typed) {
            focusEmptyField();
            host->type(testCase.typed);
            ASSERT_TRUE(field().isEditing());
        }
        tap("Select Color");
        EXPECT_EQ(onlyMessage().color, testCase.delivered);
        if (testCase.fieldAfter) {
            EXPECT_EQ(field().text(), testCase.fieldAfter);
        }
        closePicker();
        recorder.messages.clear();
    }
}

TEST_F(PickerOutcomeTest, ReturnCommitsAShortCodeAsSelectReadsIt)
{
    openPicker(ui::Color(0.2, 0.4, 0.6, 1));
    focusEmptyField();
    host->type("FF8800");
    host->key(ui::Key::Return);
    ASSERT_FALSE(field().isEditing());
    ASSERT_EQ(field().text(), "#FF8800FF");

    tap("Select Color");
    EXPECT_EQ(onlyMessage().color, colorFromBytes(0xFF, 0x88, 0x00, 0xFF));
}

TEST_F(PickerOutcomeTest, NoDelegateMeansNoMessageAndNoFault)
{
    openPicker(ui::Color(0.2, 0.4, 0.6, 1));
    picker->delegate = nullptr;
    for (std::string_view title : { "Cancel", "Remove Color", "Select Color" })
        tap(title);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(field().text(), "#336699FF");
}

TEST_F(PickerOutcomeTest, CreationAndDestructionAreTraced)
{
    const std::string created = "-[ColorPickerViewController initWithColorSectionAndRow:selectedSection:selectedRow:]";
    const std::string destroyed = "-[ColorPickerViewController dealloc]";
    testsupport::LogCapture log;

    openPicker(ui::Color(0.2, 0.4, 0.6, 1));
    tap("Red");
    tap("Cancel");
    EXPECT_EQ(log.lines(), std::vector<std::string> { created });

    closePicker();
    EXPECT_EQ(log.lines(), (std::vector<std::string> { created, destroyed }));
}

TEST_F(PickerOutcomeTest, ViewsKeptAfterTheScreenIsGoneDoNotCallIntoIt)
{
    openPicker(ui::Color(0.2, 0.4, 0.6, 1));
    std::shared_ptr<ui::Button> cancel = button("Cancel");
    std::shared_ptr<ui::ColorWheel> keptWheel = picker->wheel();
    std::shared_ptr<ui::TextField> keptField = picker->hexTextField();
    closePicker();

    cancel->sendActionsForControlEvent(ui::ControlEvent::TouchUpInside);
    keptWheel->setSelectionColor(ui::Color(1, 0, 0, 1));
    EXPECT_EQ(keptField->delegate(), nullptr);
    EXPECT_TRUE(recorder.messages.empty());
}

}
