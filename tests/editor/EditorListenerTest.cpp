// What the editor tells its listeners: each choice as it reaches the record, with the record as it was,
// and each save's outcome; a listener that is gone is not called.

#include "tests/editor/EditorFixture.h"

#include "model/SaveOutcome.h"

namespace editor_test {
namespace {

// Records what a registered listener is told while rows, sheet buttons and the save button are
// tapped through the host. The recorder copies text and values out of the records during the call,
// so later edits to a record cannot alter what was noted. The setup launches one colour element
// and one option element and registers the recorder before the test body taps anything.
struct Recorder : tintwright::EditorListener {
    void editorDidChangeElement(const tintwright::ThemeElement& before, const tintwright::ThemeElement& after) override
    {
        changes.push_back({ before.key, std::string(before.colorText()), std::string(after.colorText()), before.value, after.value });
    }
    void editorDidReloadElements(const tintwright::ThemeElementList& elements) override { reloads.push_back(elements.size()); }
    void editorDidFinishSave(const tintwright::SaveOutcome& outcome) override { saves.push_back(outcome.alertTitle()); }

    struct Change {
        std::string key;
        std::string colorBefore;
        std::string colorAfter;
        core::Value valueBefore;
        core::Value valueAfter;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
    std::vector<size_t> reloads;
    std::vector<std::string> saves;
};

class EditorListenerTest : public EditorTest {
protected:
    void SetUp() override
    {
        launch(core::Value::array({
            element("tint", "Tint", "#112233FF"),
            element("shape", "Shape", nullptr, { { "round", "r" }, { "square", "s" } }, "r", "Options"),
        }));
        editor().addListener(recorder);
    }

    void pickerButton(std::string_view title)
    {
        app->tapButton(*editor().parts().colorPickerView()->view(), title);
        // The picker stays for a fade of 0.3 seconds after its button is tapped, so waiting 0.4
        // has it gone before the next row is tapped.
        app->host->wait(0.4);
    }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(EditorListenerTest, EachChoiceIsToldWithTheRecordAsItWasAndCancelTellsNothing)
{
    app->tapRow(0, 0);
    pickerButton("Cancel");
    app->tapRow(0, 0);
    // Choosing a swatch leaves the picker open and reports nothing; the change is told when
    // "Select Color" confirms it.
    app->tapButton(*editor().parts().colorPickerView()->view(), "Red");
    pickerButton("Select Color");
    app->tapRow(0, 0);
    pickerButton("Remove Color");
    app->tapRow(1, 0);
    app->tapButton(*app->topmost<ui::ActionSheet>(), "Cancel");
    app->tapRow(1, 0);
    app->tapButton(*app->topmost<ui::ActionSheet>(), "square");

    using Change = Recorder::Change;
    // The two cancelled visits add no entry. The second entry's old colour is the first entry's
    // new one, which shows that the old state is taken afresh for every choice.
    EXPECT_EQ(recorder->changes, (std::vector<Change> {
                                     { "tint", "#112233FF", "#FF0000FF", nullptr, nullptr },
                                     { "tint", "#FF0000FF", "", nullptr, nullptr },
                                     { "shape", "", "", "r", "s" },
                                 }));
}

TEST_F(EditorListenerTest, SaveOutcomeIsToldAndAListenerThatIsGoneIsNotCalled)
{
    app->host->tap(centerOf(editor().parts().saveButton()->windowFrame()));
    app->host->wait(0.5);
    EXPECT_EQ(recorder->saves, (std::vector<std::string> { "Saved" }));

    // The test holds the one owning reference, so the recorder dies at the reset unless the editor
    // owns it too.
    std::weak_ptr<Recorder> gone = recorder;
    recorder.reset();
    ASSERT_TRUE(gone.expired());
    app->tapButton(*app->topmost<ui::AlertView>(), "OK");
    app->tapRow(1, 0);
    app->tapButton(*app->topmost<ui::ActionSheet>(), "square");
    EXPECT_EQ(editor().elements()[1]->value, "s");
}

}
}
