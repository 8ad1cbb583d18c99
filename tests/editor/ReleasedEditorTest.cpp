// Work that comes back later (the picker's fade, a queued save) finds the editor gone when the window has
// let it go meanwhile: nothing of it is touched, and what the work does apart from it still happens.

#include "tests/editor/EditorFixture.h"

namespace editor_test {
namespace {

using tintwright::CustomViewController;

class ReleasedEditorTest : public EditorTest {
protected:
    void SetUp() override { launch(core::Value::array({ element("tint", "Tint", "#112233FF") })); }

    // Takes the editor out of the window, which holds the last reference to it.
    void releaseEditor()
    {
        std::weak_ptr<CustomViewController> editorRef
            = std::static_pointer_cast<CustomViewController>(editor().shared_from_this());
        app->window().setRootViewController(nullptr);
        ASSERT_TRUE(editorRef.expired());
    }
};

TEST_F(ReleasedEditorTest, FadeOfThePickerEndsWithTheEditorGone)
{
    app->tapRow(0, 0);
    ASSERT_TRUE(editor().parts().colorPickerView());
    std::weak_ptr<tintwright::ColorPickerViewController> picker = editor().parts().colorPickerView();
    app->tapButton(*editor().parts().colorPickerView()->view(), "Cancel");
    app->host->wait(0.1);
    releaseEditor();
    app->host->wait(0.4);
    EXPECT_TRUE(picker.expired());
}

TEST_F(ReleasedEditorTest, QueuedSaveStillWritesTheThemeWithTheEditorGone)
{
    app->host->tap(centerOf(editor().parts().saveButton()->windowFrame()));
    releaseEditor();
    app->host->wait(0.5);
    EXPECT_TRUE(std::filesystem::exists(deviceRoot() / "var/mobile/Library/biteThemes/Tintwright/Info.plist"));
    EXPECT_FALSE(app->topmost<ui::AlertView>());
}

}
}
