/*
 * Tests alerts on a small screen built for the purpose, along with that screen's drawing and a
 * label's shrinking text. DemoScreenTest launches the controller, whose button shows an alert in
 * the window above the controller's view. The tests tap at the centres of views and then compare
 * tap counts, the window's children, the dumped view tree, drawn pixels or the answers given to a
 * delegate. The last test needs no demo screen and measures labels directly.
 */
#include "tests/ui/UiFixture.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewTreeDump.h"

using namespace ui_test;
using ui::Point;
using ui::Rect;

namespace {

// Checks the view itself and then its children, depth first, and returns the first match or null.
// The pointer does not own the button, so it is good only while the alert or screen that holds the
// button lives.
ui::Button* findButton(ui::View& view, const std::string& title)
{
    if (auto* button = dynamic_cast<ui::Button*>(&view); button && button->currentTitle() == title)
        return button;
    for (const auto& subview : view.subviews()) {
        if (auto* found = findButton(*subview, title))
            return found;
    }
    return nullptr;
}

// Gives the centre in window points, which is what tap takes, however deeply the view is nested.
Point middle(const ui::View& view)
{
    Rect frame = view.windowFrame();
    return Point { frame.midX(), frame.midY() };
}

// A small screen: a label, a button that shows an alert, and a translucent bar with a spinner.
class DemoController : public ui::ViewController {
public:
    // Only builds the views; their frames come from viewDidLayoutSubviews, which knows the size of
    // the screen.
    void viewDidLoad() override
    {
        view()->setBackgroundColor(ui::Color(0.2, 0.4, 0.8, 1));
        label = std::make_shared<ui::Label>();
        label->setText("Tintwright");
        label->setFont(ui::Font::boldSystemFontOfSize(24));
        label->setTextColor(ui::Color::whiteColor());
        label->setTextAlignment(ui::TextAlignment::Center);
        view()->addSubview(label);

        button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setTitle("Save Theme", ui::ControlState::Normal);
        button->setBackgroundColor(ui::Color(0, 0.6, 0.2, 1));
        // Captures the plain `this` pointer. The controller owns the button, so an owning capture
        // would form a cycle that keeps both alive.
        button->addTarget([this](ui::Control&) {
            ++taps;
            // The local pointer ends with the handler, so from then on the alert lives only
            // because the window holds it.
            auto alert = std::make_shared<ui::AlertView>("Saved", "The theme was saved.", "OK");
            alert->show();
        }, ui::ControlEvent::TouchUpInside);
        view()->addSubview(button);

        bar = std::make_shared<ui::View>();
        bar->setClipsToBounds(true);
        toolbar = std::make_shared<ui::Toolbar>();
        toolbar->setBarTintColor(ui::Color::colorWithWhite(1, 0.33));
        // Index 0 puts the toolbar at the back of the bar, so the spinner is drawn over it.
        bar->insertSublayer(toolbar, 0);
        spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
        bar->addSubview(spinner);
        view()->addSubview(bar);
    }

    void viewDidLayoutSubviews() override
    {
        Rect bounds = view()->bounds();
        label->setFrame(Rect(0, 100, bounds.width(), 40));
        // On a 320-point screen the left edge is 320 * 0.25 = 80, the value the layout test
        // expects.
        button->setFrame(Rect(bounds.width() * 0.25, 200, 180, 40));
        // Must come before the toolbar's frame, which is taken from the bar's bounds; in the other
        // order the toolbar would get the bar's old size.
        bar->setFrame(Rect(0, bounds.height() - 50, bounds.width(), 50));
        toolbar->setFrame(bar->bounds());
        spinner->setFrame(Rect(5, 6, 37, 37));
    }

    std::shared_ptr<ui::Label> label;
    std::shared_ptr<ui::Button> button;
    std::shared_ptr<ui::View> bar;
    std::shared_ptr<ui::Toolbar> toolbar;
    std::shared_ptr<ui::ActivityIndicatorView> spinner;
    int taps = 0;
};

class DemoScreenTest : public UiFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because launch relies on it.
        UiFixture::SetUp();
        demo = std::make_shared<DemoController>();
        launch(demo);
    }
    std::shared_ptr<DemoController> demo;
};

TEST_F(DemoScreenTest, BuildsLaysOutAndDraws)
{
    EXPECT_EQ(demo->button->frame(), Rect(80, 200, 180, 40));
    EXPECT_EQ(demo->toolbar->frame(), Rect(0, 0, 320, 50));
    auto snapshot = render();
    // The background's parts times 255: 0.2, 0.4 and 0.8 give 51, 102 and 204. The point lies
    // above the label, which starts at y 100.
    EXPECT_TRUE(near(snapshot->at(5, 50), 51, 102, 204)) << snapshot->at(5, 50);
    // The button's 0, 0.6 and 0.2 give 0, 153 and 51. The point is 5 points in from its corner at
    // (80, 200), away from the centred title.
    EXPECT_TRUE(near(snapshot->at(85, 205), 0, 153, 51)) << snapshot->at(85, 205);

    // The label's white text sits in the middle of its band.
    int inkTop = -1, inkBottom = -1;
    // Scans the label's band, y 100 to 139, row by row. The background's red is only 51, so a red
    // above 200 means white text; the first such row sets the top and the last one the bottom.
    for (int y = 100; y < 140; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (snapshot->at(x, y + 0.25).red > 200) {
                if (inkTop < 0)
                    inkTop = y;
                inkBottom = y;
                break;
            }
        }
    }
    ASSERT_GE(inkTop, 0) << "text was drawn";
    // The band is 40 points high from y 100, so its middle is at 120. The 5 points allow for
    // letters that do not fill the line evenly.
    EXPECT_NEAR((inkTop + inkBottom) / 2.0, 120, 5) << "centred vertically";
    // The bar over the blue background: blurred, lightened by its white tint.
    Pixel bar = snapshot->at(200, 540);
    // The background's red is 51, so the white tint must raise it by more than 30. Blue staying
    // above red shows that the background still comes through.
    EXPECT_GT(bar.red, 51 + 30) << bar;
    EXPECT_GT(bar.blue, bar.red);
}

TEST_F(DemoScreenTest, AlertDimsTheWindowBlocksTouchesUnderItAndItsButtonClosesIt)
{
    tap(middle(*demo->button));
    EXPECT_EQ(demo->taps, 1);
    // The controller's view and the alert.
    ASSERT_EQ(window->subviews().size(), 2u);
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(window->subviews().back());
    ASSERT_NE(alert, nullptr) << "the alert is the window's topmost child";
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->frame(), window->bounds());

    auto snapshot = render();
    Pixel dimmed = snapshot->at(5, 50);
    // The same point read 204 in blue without the alert, so it must have lost more than 40.
    EXPECT_LT(dimmed.blue, 204 - 40) << "the whole window is dimmed: " << dimmed;

    ui::Button* ok = findButton(*alert, "OK");
    ASSERT_NE(ok, nullptr);
    Rect okFrame = ok->windowFrame();
    EXPECT_NEAR(okFrame.midX(), 160, 1) << "the box is centred";

    // The save button under the dimming takes no touch while the alert shows.
    tap(middle(*demo->button));
    EXPECT_EQ(demo->taps, 1);

    core::Value tree = ui::dumpViewTree(*window);
    // Entry 0 is the controller's view and entry 1 the alert above it.
    const auto& alertDump = tree["children"][1];
    EXPECT_EQ(alertDump["class"], "AlertView");
    EXPECT_EQ(alertDump["title"], "Saved");
    EXPECT_EQ(alertDump["message"], "The theme was saved.");

    std::weak_ptr<ui::AlertView> weakAlert = alert;
    // Drops the test's own reference, so the window is the last known holder and closing the alert
    // should destroy it.
    alert.reset();
    // The centre is worked out before the touch is sent. Afterwards `ok` points into a destroyed
    // alert and must not be used.
    tap(middle(*ok));
    EXPECT_TRUE(weakAlert.expired()) << "the cancel button closed the alert and nothing else holds it";
    EXPECT_EQ(window->subviews().size(), 1u);
    tap(middle(*demo->button));
    EXPECT_EQ(demo->taps, 2) << "touches reach the screen again";
}

TEST_F(DemoScreenTest, AlertLaysOutTitleAboveWrappedMessage)
{
    auto alert = std::make_shared<ui::AlertView>("Saved",
        "A message long enough to need more than one line inside the alert's box.", "OK");
    alert->show();
    // Lets the work that showing the alert left pending finish before any frames are read.
    application->processPendingWork();
    std::vector<ui::Label*> labels;
    // Held in a std::function, captured by reference, so that the lambda can call itself by name
    // for the subviews.
    std::function<void(ui::View&)> collect = [&](ui::View& view) {
        // Leaves out a label that sits directly in a button, since that is the button's own title;
        // the title and message labels remain, in that order.
        if (auto* label = dynamic_cast<ui::Label*>(&view); label && !dynamic_cast<ui::Button*>(view.superview()))
            labels.push_back(label);
        for (auto& subview : view.subviews())
            collect(*subview);
    };
    collect(*alert);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_TRUE(labels[0]->font().bold);
    EXPECT_EQ(labels[0]->text(), "Saved");
    EXPECT_GT(labels[1]->frame().height(), labels[0]->frame().height()) << "the message wraps";
    EXPECT_LE(labels[0]->frame().maxY(), labels[1]->frame().minY());
    ui::Button* ok = findButton(*alert, "OK");
    ASSERT_NE(ok, nullptr);
    // Compared in window points, because a plain frame is relative to the view's own parent and
    // the two may have different ones.
    EXPECT_LE(labels[1]->windowFrame().maxY(), ok->windowFrame().minY());
    alert->dismiss();
    EXPECT_FALSE(alert->isVisible());
}

// Escape on a desktop: the alert answers as its cancel button would, or its one button; with several
// buttons and none of them the cancel button it waits for a choice.
TEST_F(DemoScreenTest, CancelAnswersWithTheCancelButtonOrTheOnlyOne)
{
    struct Recorder : ui::AlertViewDelegate {
        void clickedButtonAtIndex(ui::AlertView&, long buttonIndex) override { answers.push_back(buttonIndex); }
        std::vector<long> answers;
    };
    struct Case {
        const char* label;
        const char* cancelTitle;
        std::vector<const char*> others;
        // The indexes the delegate should hear. An empty list means that cancel gives no answer
        // and the alert stays up.
        std::vector<long> answers;
    } cases[] = {
        { "a cancel button alone", "OK", {}, { 0 } },
        { "a cancel button and two others", "Cancel", { "Save", "Don't Save" }, { 0 } },
        { "one button, not a cancel button", "", { "OK" }, { 0 } },
        { "two buttons, neither a cancel button", "", { "Yes", "No" }, {} },
    };
    for (const auto& testCase : cases) {
        // The alert is given this object's address, so each case has its own recorder and takes
        // its alert down before the recorder goes away.
        Recorder recorder;
        auto alert = std::make_shared<ui::AlertView>("Title", "", testCase.cancelTitle);
        for (const char* title : testCase.others)
            alert->addButtonWithTitle(title);
        alert->setDelegate(&recorder);
        alert->show();
        ASSERT_EQ(ui::AlertView::topmostIn(*window), alert) << testCase.label;
        alert->cancel();
        EXPECT_EQ(recorder.answers, testCase.answers) << testCase.label;
        // Ties the two results together: the alert closes exactly when an answer is expected.
        EXPECT_EQ(alert->isVisible(), testCase.answers.empty()) << testCase.label;
        // Closes the alert that was still waiting for a choice, so that the next case starts with
        // none showing. For the others it is a second dismissal, which must change nothing.
        alert->dismiss();
        EXPECT_FALSE(ui::AlertView::topmostIn(*window)) << testCase.label;
    }
}

TEST_F(UiFixture, LabelShrinksToFitItsWidthDownToHalfSize)
{
    launchWithRootView();
    struct Case {
        const char* text;
        double width;
        bool shrinks;
    };
    // One text that fits at 20 points, one that must shrink, and one so long for 20 points of
    // width that it may reach the lower limit.
    for (Case c : { Case { "Hi", 200, false }, Case { "A rather long title for a narrow label", 150, true },
             Case { "A rather long title for a very very narrow label", 20, true } }) {
        ui::Label label(Rect(0, 0, c.width, 30));
        label.setText(c.text);
        label.setFont(ui::Font::systemFontOfSize(20));
        label.setAdjustsFontSizeToFitWidth(true);
        double size = label.displayedFontSize();
        SCOPED_TRACE(c.text);
        // Half of the 20-point font, the smallest size allowed.
        EXPECT_GE(size, 10);
        if (c.shrinks) {
            EXPECT_LT(size, 20);
            // A second label, set to the size found, measures the text's natural width, with half
            // a point allowed for rounding.
            ui::Label fitted(Rect(0, 0, 0, 30));
            fitted.setText(c.text);
            fitted.setFont(ui::Font::systemFontOfSize(size));
            // At the limit of 10 the text may still be too wide, so its width is checked only when
            // shrinking stopped earlier.
            if (size > 10) {
                EXPECT_LE(fitted.sizeThatFits(ui::Size {}).width, c.width + 0.5) << "the text fits at that size";
            }
        } else {
            EXPECT_EQ(size, 20);
        }
        // With shrinking off the size is 20 again, so the smaller size was never written into the
        // label's font.
        label.setAdjustsFontSizeToFitWidth(false);
        EXPECT_EQ(label.displayedFontSize(), 20);
    }
}

}
