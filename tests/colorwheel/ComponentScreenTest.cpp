// One screen with every component the editor and the picker are built from, used together the way the
// application uses them: a 10,000-row table, a text field, a button that opens an action sheet, and a
// colour wheel with its brightness and opacity sliders. Each keeps working while the others are used.

#include "tests/ui/ComponentFixture.h"

#include "platform/colorwheel/BrightnessSlider.h"
#include "platform/colorwheel/ColorWheel.h"
#include "platform/colorwheel/OpacitySlider.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wheel_test {
namespace {

using namespace ui_test;

constexpr int rowCount = 10000;

class ManyRows final : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    int numberOfRowsInSection(ui::TableView&, int) override { return rowCount; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell) {
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Row");
            ++cellsMade;
        }
        cell->textLabel()->setText("Row " + std::to_string(indexPath.row));
        return cell;
    }
    double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 40; }
    void didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override { selected.push_back(indexPath.row); }

    int cellsMade { 0 };
    std::vector<int> selected;
};

class RecordingField final : public ui::TextFieldDelegate {
public:
    bool shouldChangeCharactersInRange(ui::TextField&, ui::Range, std::string_view replacement) override
    {
        edits.emplace_back(replacement);
        return true;
    }
    std::vector<std::string> edits;
};

class RecordingSheet final : public ui::ActionSheetDelegate {
public:
    void clickedButtonAtIndex(ui::ActionSheet&, long buttonIndex) override { clicks.push_back(buttonIndex); }
    std::vector<long> clicks;
};

class RecordingWheel final : public ui::ColorWheelDelegate {
public:
    void colorPickerDidChangeSelection(ui::ColorWheel&) override { ++reports; }
    int reports { 0 };
};

class ComponentScreenTest : public ComponentFixture {
protected:
    void SetUp() override
    {
        ComponentFixture::SetUp();
        table = std::make_shared<ui::TableView>(ui::Rect(0, 90, 320, 300));
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        show(table);

        field = std::make_shared<ui::TextField>(ui::Rect(0, 20, 320, 30));
        field->setDelegate(&fieldEdits);
        show(field);

        sheetButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
        sheetButton->setFrame({ 100, 55, 120, 30 });
        sheetButton->setTitle("Choose", ui::ControlState::Normal);
        sheetButton->addTarget([this](ui::Control&) {
            sheet = std::make_shared<ui::ActionSheet>("Pick one", &sheetClicks);
            for (const char* title : { "First", "Second", "Third" })
                sheet->addButtonWithTitle(title);
            sheet->setCancelButtonIndex(sheet->addButtonWithTitle("Cancel"));
            sheet->showInView(window());
        }, ui::ControlEvent::TouchUpInside);
        show(sheetButton);

        wheel = std::make_shared<ui::ColorWheel>(ui::Rect(110, 395, 100, 100));
        wheel->setSelectionColor(ui::Color(1, 0, 0, 1));
        wheel->setDelegate(&wheelReports);
        show(wheel);
        brightness = std::make_shared<ui::BrightnessSlider>(ui::Rect(10, 500, 300, 30));
        brightness->setColorWheel(wheel.get());
        show(brightness);
        opacity = std::make_shared<ui::OpacitySlider>(ui::Rect(10, 535, 300, 30));
        opacity->setColorWheel(wheel.get());
        show(opacity);
    }

    ManyRows rows;
    RecordingField fieldEdits;
    RecordingSheet sheetClicks;
    RecordingWheel wheelReports;
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::TextField> field;
    std::shared_ptr<ui::Button> sheetButton;
    std::shared_ptr<ui::ActionSheet> sheet;
    std::shared_ptr<ui::ColorWheel> wheel;
    std::shared_ptr<ui::BrightnessSlider> brightness;
    std::shared_ptr<ui::OpacitySlider> opacity;
};

TEST_F(ComponentScreenTest, EveryComponentWorksBesideTheOthers)
{
    // The table (under the window's centre, where the wheel turns) scrolls to its last row with only as
    // many cells as fit.
    for (int i = 0; i < 200; ++i)
        host->scroll(2000);
    EXPECT_NE(table->cellForRowAtIndexPath({ 0, rowCount - 1 }), nullptr);
    EXPECT_LE(rows.cellsMade, 300 / 40 + 2);
    host->tap({ 160, 370 });
    ASSERT_EQ(rows.selected.size(), 1u);
    EXPECT_GT(rows.selected.front(), rowCount - 10);

    // The field takes typing through its delegate, one key at a time.
    host->tap({ 160, 35 });
    host->type("#A1");
    EXPECT_EQ(field->text(), "#A1");
    EXPECT_EQ(fieldEdits.edits, (std::vector<std::string> { "#", "A", "1" }));

    // The sheet opens over everything and reports the tapped option's index.
    host->tap({ 160, 70 });
    ASSERT_TRUE(sheet && sheet->isVisible());
    auto second = testsupport::findButton(*sheet, "Second");
    ASSERT_NE(second, nullptr);
    host->tap(centerOf(second->windowFrame()));
    EXPECT_EQ(sheetClicks.clicks, (std::vector<long> { 1 }));
    EXPECT_FALSE(sheet->isVisible());

    // The sliders drive the wheel, which reports each change.
    int reportsBefore = wheelReports.reports;
    host->drag({ brightness->trackMaxX() + 10, 515 }, { 160, 515 }, 0.25);
    EXPECT_NEAR(wheel->brightness(), 0.5, 0.06);
    host->drag({ opacity->trackMaxX() + 10, 550 }, { 10, 550 }, 0.25);
    EXPECT_DOUBLE_EQ(wheel->opacity(), 0);
    EXPECT_GT(wheelReports.reports, reportsBefore + 2);

    // Typing still reaches the field, which kept the focus through all of it.
    host->type("B");
    EXPECT_EQ(field->text(), "#A1B");
}

}
}
