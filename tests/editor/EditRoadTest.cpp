// The road of one edit, end to end in-process: tap the element, enter its colour on the picker, select,
// save, start a new application on the same device root, and find the colour restored in the row and in
// both property lists. Options take the same road.

#include "tests/editor/EditorFixture.h"

#include "tests/support/Succeeded.h"

#include "model/HexColor.h"
#include "platform/core/PropertyList.h"
#include "platform/hosts/ScriptRunner.h"

#include <sstream>

namespace editor_test {
namespace {

// Two sections: the colours are rows 0/0 and 0/1, the option is row 1/0. In `tableSource` the same
// elements are the flat indexes 0, 1 and 2, which the tests use side by side with the rows.
core::Value roadCatalogue()
{
    return core::Value::array({
        element("green-balloon-colors_1", "Sent SMS Top", "#5FD36BFF", nullptr, nullptr, "Balloon Colors"),
        element("green-balloon-colors_2", "Sent SMS Bottom", "#2FB047FF", nullptr, nullptr, "Balloon Colors"),
        element("balloon-shape", "Balloon Shape", nullptr, { { "Rounded", "rounded" }, { "Square", "square" } },
            "rounded", "Options"),
    });
}

class EditRoadTest : public EditorTest {
protected:
    std::filesystem::path themeList() const { return deviceRoot() / "var/mobile/Library/biteThemes/Tintwright/Info.plist"; }
    std::filesystem::path savedCopy() const { return deviceRoot() / "var/mobile/Documents/Tintwright/Info.plist"; }

    void saveAndWait()
    {
        app->host->tap(centerOf(editor().parts().saveButton()->windowFrame()));
        app->host->wait(0.5);
        auto alert = app->topmost<ui::AlertView>();
        ASSERT_TRUE(alert);
        ASSERT_EQ(alert->title(), "Saved") << alert->message();
        app->tapButton(*alert, "OK");
    }
};

TEST_F(EditRoadTest, EditedColourIsSavedAndRestoredAtTheNextStart)
{
    launch(roadCatalogue());
    ASSERT_EQ(editor().titleForHeaderInSection(app->table(), 0), "Balloon Colors");

    // Tap the element; on the picker, type the colour into the hex field, then select it.
    app->tapRow(0, 0);
    auto& picker = *editor().parts().colorPickerView();
    ASSERT_EQ(picker.initialColor(), tintwright::HexColor::colorFromHexString("#5FD36BFF"));
    app->host->tap(centerOf(picker.hexTextField()->windowFrame()));
    app->host->key(ui::Key::SelectAll);
    app->host->type("3366CCFF");
    app->host->key(ui::Key::Return);
    app->tapButton(*picker.view(), "Select Color");

    EXPECT_EQ(editor().elements()[0]->color, "#3366CCFF");
    EXPECT_EQ(app->cell(0, 0)->colorLabel()->text(), "#3366CCFF");
    app->host->wait(0.4);
    ASSERT_FALSE(editor().parts().colorPickerView());

    saveAndWait();
    for (const auto& file : { themeList(), savedCopy() }) {
        auto list = core::PropertyList::readDictionaryFile(file);
        ASSERT_TRUE(testsupport::succeeded(list)) << file;
        EXPECT_EQ((*list)["green-balloon-colors_1"], "#3366CCFF") << file;
        EXPECT_EQ((*list)["green-balloon-colors"], core::Value::array({ "#3366CCFF", "#2FB047FF" })) << file;
    }

    relaunch();
    EXPECT_EQ(editor().elements()[0]->color, "#3366CCFF");
    auto cell = app->cell(0, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->colorLabel()->text(), "#3366CCFF");
    EXPECT_EQ(cell->backgroundColor(), tintwright::HexColor::colorFromHexString("#3366CCFF"));
    // The row the user did not touch keeps the catalogue's colour.
    EXPECT_EQ(app->cell(0, 1)->colorLabel()->text(), "#2FB047FF");
}

TEST_F(EditRoadTest, ChosenOptionAndRemovedColourAreRestoredAtTheNextStart)
{
    launch(roadCatalogue());
    app->tapRow(1, 0);
    auto sheet = app->topmost<ui::ActionSheet>();
    ASSERT_TRUE(sheet);
    app->tapButton(*sheet, "Square");

    app->tapRow(0, 1);
    ASSERT_TRUE(editor().parts().colorPickerView());
    app->tapButton(*editor().parts().colorPickerView()->view(), "Remove Color");
    app->host->wait(0.4);

    saveAndWait();
    auto saved = core::PropertyList::readDictionaryFile(savedCopy());
    ASSERT_TRUE(testsupport::succeeded(saved));
    EXPECT_EQ((*saved)["balloon-shape"], "square");
    EXPECT_EQ((*saved)["green-balloon-colors_2"], "");

    relaunch();
    EXPECT_EQ(editor().elements()[2]->value, "square");
    EXPECT_EQ(app->cell(1, 0)->colorLabel()->text(), "Square");
    EXPECT_EQ(editor().elements()[1]->color, "");
    EXPECT_EQ(app->cell(0, 1)->backgroundColor(), ui::Color::whiteColor());
    EXPECT_EQ(app->cell(0, 1)->colorLabel()->text(), "");
}

// What the editor reports as the property list a save would write now (the panels beside it draw and
// check that) is what its save then writes, choices included.
TEST_F(EditRoadTest, ReportedPropertyListIsTheOneTheSaveWrites)
{
    launch(roadCatalogue());
    app->tapRow(1, 0);
    auto sheet = app->topmost<ui::ActionSheet>();
    ASSERT_TRUE(sheet);
    app->tapButton(*sheet, "Square");

    core::Value reported = editor().propertyList();
    EXPECT_EQ(reported["balloon-shape"], "square") << "the choice shows before any save";
    EXPECT_EQ(reported["name"], editor().themeDictionary()["name"]);

    saveAndWait();
    for (const auto& file : { themeList(), savedCopy() }) {
        auto written = core::PropertyList::readDictionaryFile(file);
        ASSERT_TRUE(testsupport::succeeded(written)) << file;
        EXPECT_EQ(*written, reported) << file;
    }
}

TEST_F(EditRoadTest, ScriptThatTapsSaveThemeWritesTheThemeAndShowsSaved)
{
    launch(roadCatalogue());
    std::ostringstream out;
    // The tap lands in the bottom bar, 25 points above the lower edge of the 568-point screen. The
    // wait lets the save finish, and `dump -` writes the view tree to `out` as JSON.
    std::istringstream script("# Save Theme sits in the middle of the bottom bar\ntap 170 543\nwait 1\ndump -\n");
    auto result = ui::ScriptRunner(*app->host, out).run(script);
    ASSERT_EQ(result.exitStatus, 0) << result.message;

    core::Value tree = core::Value::parse(out.str());
    // The last child is the frontmost, so the alert must lie over everything else.
    const auto& top = tree["children"].back();
    EXPECT_EQ(top["class"], "AlertView");
    EXPECT_EQ(top["title"], "Saved");
    EXPECT_TRUE(std::filesystem::exists(themeList()));
    EXPECT_TRUE(std::filesystem::exists(savedCopy()));
}

}
}
