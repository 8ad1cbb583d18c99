#include "tests/ui/UiFixture.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewTreeDump.h"
#include "tests/support/CaseNames.h"

using namespace ui_test;
using ui::Point;
using ui::Rect;

namespace {

// Writes its layout passes, by name, into a shared list.
class LayoutRecorder : public ui::View {
public:
    // The views start at 100 by 100, so a test can tell a change of size from a mere move.
    LayoutRecorder(std::string name, std::vector<std::string>& log) : View(Rect(0, 0, 100, 100)), m_name(std::move(name)), m_log(log) { }
    void layoutSubviews() override { m_log.push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Adds the controller's callback to the same list as the views, so its place relative to their
// passes can be checked.
class RecordingController : public ui::ViewController {
public:
    explicit RecordingController(std::vector<std::string>& log) : m_log(log) { }
    void viewDidLayoutSubviews() override { m_log.push_back("controller"); }

private:
    std::vector<std::string>& m_log;
};

using ViewLayoutTest = UiFixture;

TEST_F(ViewLayoutTest, LayoutRunsParentsBeforeChildrenThenOnlyWhatAskedAgain)
{
    std::vector<std::string> log;
    auto controller = std::make_shared<RecordingController>(log);
    auto rootView = std::make_shared<LayoutRecorder>("root", log);
    // Set before launch, so that the recording view is the one placed in the window.
    controller->setView(rootView);
    auto a = std::make_shared<LayoutRecorder>("a", log);
    auto a1 = std::make_shared<LayoutRecorder>("a1", log);
    auto b = std::make_shared<LayoutRecorder>("b", log);
    a->addSubview(a1);
    rootView->addSubview(a);
    rootView->addSubview(b);
    launch(controller);
    // Depth first: a1 comes before its parent's sibling b. The controller hears right after its
    // own view's pass and before the subviews have had theirs. No processPendingWork() is needed
    // here, as launching already does the first layout.
    EXPECT_EQ(log, (std::vector<std::string> { "root", "controller", "a", "a1", "b" }));

    log.clear();
    application->processPendingWork();
    EXPECT_TRUE(log.empty()) << "nothing asked for layout";

    // A request on a leaf stays there; neither its parent nor the controller is called again.
    a1->setNeedsLayout();
    application->processPendingWork();
    EXPECT_EQ(log, (std::vector<std::string> { "a1" }));

    log.clear();
    // From 100 by 100 to 50 by 50. The view itself is laid out, but its superview is not.
    b->setFrame(Rect(0, 0, 50, 50));
    application->processPendingWork();
    EXPECT_EQ(log, (std::vector<std::string> { "b" })) << "a new size lays the view out";

    log.clear();
    b->setFrame(Rect(10, 10, 50, 50));
    application->processPendingWork();
    EXPECT_TRUE(log.empty()) << "moving without resizing needs no layout";

    auto c = std::make_shared<LayoutRecorder>("c", log);
    rootView->addSubview(c);
    application->processPendingWork();
    // a and b are missing because a pass over the superview does not force one on children whose
    // size stayed the same.
    EXPECT_EQ(log, (std::vector<std::string> { "root", "controller", "c" })) << "adding lays out the superview and the new view";
}

TEST_F(ViewLayoutTest, GeometryConvertsBetweenWindowAndView)
{
    auto root = launchWithRootView();
    auto parent = makeView(Rect(100, 50, 200, 200));
    // Scrolls the parent's content up by 30: a subview at y 40 appears 10 below the parent's top
    // edge.
    parent->setBoundsOrigin(Point { 0, 30 });
    auto child = makeView(Rect(10, 40, 20, 20));
    parent->addSubview(child);
    root->addSubview(parent);
    // x is 100 + 10 = 110, and y is 50 + 40 - 30 = 60. The size is not affected.
    EXPECT_EQ(child->windowFrame(), Rect(110, 60, 20, 20));
    // The inverse: (115, 65) less the child's window origin (110, 60) gives (5, 5).
    EXPECT_EQ(child->convertFromWindow(Point { 115, 65 }), (Point { 5, 5 }));
    child->setCenter(Point { 50, 50 });
    // Moving the centre keeps the size, so the origin is 50 - 10 = 40 on both axes.
    EXPECT_EQ(child->frame(), Rect(40, 40, 20, 20));
    EXPECT_TRUE(child->isDescendantOf(*root));
    EXPECT_EQ(child->window(), window.get());
    child->removeFromSuperview();
    // Removal has to clear the link in both directions, and with it the way up to the window.
    EXPECT_EQ(child->window(), nullptr);
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_TRUE(parent->subviews().empty());
}

TEST_F(ViewLayoutTest, AddingAViewTwiceMovesIt)
{
    auto root = launchWithRootView();
    auto a = makeView(Rect(0, 0, 1, 1)), b = makeView(Rect(0, 0, 1, 1)), c = makeView(Rect(0, 0, 1, 1));
    root->addSubview(a);
    root->addSubview(b);
    root->addSubview(c);
    // Already a subview, so it goes to the end of the order instead of appearing twice.
    root->addSubview(a);
    EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<ui::View>> { b, c, a }));
    // The same holds for inserting: a leaves the last place and takes index 0, with the others
    // moving back.
    root->insertSubview(a, 0);
    EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<ui::View>> { a, b, c }));
    auto other = makeView(Rect(0, 0, 1, 1));
    other->addSubview(b);
    EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<ui::View>> { a, c }));
    EXPECT_EQ(b->superview(), other.get());
    // The new superview is not in a window itself, so moving b there takes it out of the window
    // too.
    EXPECT_EQ(b->window(), nullptr);
}

// Sets up one container with a view for each reason a touch may or may not land. They are placed
// apart, so each test point concerns a single reason, and the container sits behind them to catch
// what falls through. Members keep the views that the expectations name.
class HitTestTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        auto root = launchWithRootView();
        container = makeView(Rect(0, 0, 200, 200));
        root->addSubview(container);
        plain = add(Rect(10, 10, 50, 50));
        add(Rect(100, 10, 50, 50))->setHidden(true);
        add(Rect(10, 100, 50, 50))->setAlpha(0.005);
        noTouches = add(Rect(100, 100, 50, 50));
        noTouches->setUserInteractionEnabled(false);
        // Lies at (100, 100) to (120, 120) in the container and accepts touches itself, so only
        // its superview's setting can keep it from being hit.
        noTouches->addSubview(makeView(Rect(0, 0, 20, 20)));
        // Reaches to 230 while the container ends at 200, so its outer part lies where the
        // container does not.
        add(Rect(190, 190, 40, 40));
        disabled = ui::Button::buttonWithType(ui::ButtonType::Custom);
        disabled->setFrame(Rect(10, 160, 30, 30));
        disabled->setEnabled(false);
        container->addSubview(disabled);
        enabled = ui::Button::buttonWithType(ui::ButtonType::Custom);
        enabled->setFrame(Rect(160, 10, 30, 30));
        // The title gives the button a label, which then lies under the test point.
        enabled->setTitle("Go", ui::ControlState::Normal);
        container->addSubview(enabled);
        // Runs layout so that the title label has its frame before points are tested.
        application->processPendingWork();
    }

    // Returns the view so that a property can be set in the same statement. The container must
    // exist by then.
    std::shared_ptr<ui::View> add(Rect frame)
    {
        auto view = makeView(frame);
        container->addSubview(view);
        return view;
    }

    std::shared_ptr<ui::View> container, plain, noTouches;
    std::shared_ptr<ui::Button> disabled, enabled;
};

TEST_F(HitTestTest, DeepestTouchableViewUnderThePoint)
{
    struct Case {
        const char* what;
        Point point;
        ui::View* expected;
    };
    // The point (105, 105) is inside both the view without interaction and its subview, and both
    // are passed over. (220, 220) is inside the view that sticks out but outside the container, so
    // the search never enters the container and ends at the root view.
    const Case cases[] = {
        { "a plain view", { 20, 20 }, plain.get() },
        { "a hidden view lets the touch through", { 110, 20 }, container.get() },
        { "an almost transparent view lets it through", { 20, 110 }, container.get() },
        { "no interaction: neither it nor its subviews", { 105, 105 }, container.get() },
        { "a subview sticking out of its superview is out of reach", { 220, 220 }, rootController->view().get() },
        { "a disabled button lets the touch through", { 20, 170 }, container.get() },
        { "a button's title label leaves the touch to the button", { 175, 25 }, enabled.get() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(window->hitTest(c.point), c.expected) << c.what;
}

struct TouchCase {
    const char* what;
    Point down;
    Point up;
    bool enabled;
    int expectedFires;
};

// GoogleTest finds this by the type's namespace, so it has to stay next to TouchCase; it replaces
// a byte dump in the listing of parameters.
void PrintTo(const TouchCase& c, std::ostream* out)
{
    *out << c.what;
}

// Joins the application fixture with a case parameter, so each case gets a freshly launched
// application.
class TouchUpInsideTest : public UiFixture, public ::testing::WithParamInterface<TouchCase> { };

TEST_P(TouchUpInsideTest, FiresOnlyWhenTheTouchEndsInsideAnEnabledButton)
{
    const auto& c = GetParam();
    auto root = launchWithRootView();
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(Rect(100, 100, 100, 40));
    int fires = 0;
    button->addTarget([&](ui::Control&) { ++fires; }, ui::ControlEvent::TouchUpInside);
    button->setEnabled(c.enabled);
    root->addSubview(button);
    application->processPendingWork();

    window->touchDown(c.down);
    // The highlight appears at once on touch down, without waiting for pending work, and only if
    // the button is enabled and was hit.
    EXPECT_EQ(button->isHighlighted(), c.enabled && button->windowFrame().contains(c.down));
    // Sent for plain taps too, where it moves to the same point and must change nothing.
    window->touchMoved(c.up);
    window->touchUp(c.up);
    EXPECT_EQ(fires, c.expectedFires) << c.what;
    // Lifting ends the highlight wherever the touch finished.
    EXPECT_FALSE(button->isHighlighted());
}

// The button covers x 100 to 200 and y 100 to 140, so y 200 is outside. A touch belongs to the
// view it began on: starting at (150, 200) and lifting at (150, 120) fires nothing, though it ends
// on the button. The function at the end builds test names from the descriptions, as GoogleTest
// accepts no spaces or commas in them.
INSTANTIATE_TEST_SUITE_P(Cases, TouchUpInsideTest,
    ::testing::Values(TouchCase { "tap inside", { 150, 120 }, { 150, 120 }, true, 1 },
        TouchCase { "drag within", { 110, 110 }, { 190, 130 }, true, 1 },
        TouchCase { "drag out before lifting", { 150, 120 }, { 150, 200 }, true, 0 },
        TouchCase { "start outside, end inside", { 150, 200 }, { 150, 120 }, true, 0 },
        TouchCase { "disabled", { 150, 120 }, { 150, 120 }, false, 0 }),
    [](const auto& info) { return testsupport::testName(info.param.what); });

TEST_F(UiFixture, HighlightFollowsTheTouchInAndOut)
{
    auto root = launchWithRootView();
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(Rect(100, 100, 100, 40));
    button->setTitle("Plain", ui::ControlState::Normal);
    button->setTitle("Pressed", ui::ControlState::Highlighted);
    // Set for the normal state alone, so that the highlighted state has to fall back to it.
    button->setTitleColor(ui::Color::blackColor(), ui::ControlState::Normal);
    root->addSubview(button);
    EXPECT_EQ(button->currentTitle(), "Plain");
    window->touchDown(Point { 150, 120 });
    EXPECT_EQ(button->currentTitle(), "Pressed");
    // The label follows at once, before any pending work has run.
    EXPECT_EQ(button->titleLabel()->text(), "Pressed");
    EXPECT_EQ(button->titleLabel()->textColor(), ui::Color::blackColor()) << "highlighted falls back to the normal colour";
    // Far below the button, whose bottom edge is at 140. The touch still belongs to it, so coming
    // back brings the highlight back.
    window->touchMoved(Point { 150, 300 });
    EXPECT_FALSE(button->isHighlighted());
    window->touchMoved(Point { 150, 120 });
    EXPECT_TRUE(button->isHighlighted());
    window->touchUp(Point { 150, 120 });
    EXPECT_EQ(button->titleLabel()->text(), "Plain");
}

TEST_F(UiFixture, ButtonDefaultsToWhiteTitleCentredInItsBounds)
{
    auto root = launchWithRootView();
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(Rect(80, 5, 180, 40));
    button->setTitle("Save Theme", ui::ControlState::Normal);
    root->addSubview(button);
    application->processPendingWork();
    EXPECT_EQ(button->currentTitleColor(), ui::Color::whiteColor());
    EXPECT_EQ(button->titleLabel()->textAlignment(), ui::TextAlignment::Center);
    // In the button's own coordinates, so it starts at 0, 0 and not at 80, 5. The label fills the
    // bounds, and its alignment does the centring.
    EXPECT_EQ(button->titleLabel()->frame(), Rect(0, 0, 180, 40));
}

TEST_F(UiFixture, TouchesThatNoControlTakesGoUpToTheSuperview)
{
    // Counts the beginnings and endings that reach it; the views placed on top of it have no
    // handling of their own.
    struct Catcher : ui::View {
        using View::View;
        int began = 0, ended = 0;
        void touchesBegan(const ui::Touch&) override { ++began; }
        void touchesEnded(const ui::Touch&) override { ++ended; }
    };
    auto root = launchWithRootView();
    auto catcher = std::make_shared<Catcher>(Rect(0, 0, 100, 100));
    auto label = std::make_shared<ui::Label>(Rect(0, 0, 50, 50));
    auto inner = makeView(Rect(50, 50, 50, 50));
    catcher->addSubview(label);
    catcher->addSubview(inner);
    root->addSubview(catcher);
    // The first tap lands on the label and the second on the plain view, so both kinds must leave
    // the touch to the catcher.
    tap(Point { 10, 10 });
    tap(Point { 60, 60 });
    EXPECT_EQ(catcher->began, 2);
    EXPECT_EQ(catcher->ended, 2);
}

TEST_F(UiFixture, FirstResponderGetsKeysAndLosesFocusWhenItLeavesTheWindow)
{
    struct Field : ui::View {
        using View::View;
        bool canBecomeFirstResponder() const override { return true; }
        std::string typed;
        int resigned = 0;
        void textInput(std::string_view text) override { typed += text; }
        bool keyPressed(const ui::KeyPress& press) override
        {
            typed += press.key == ui::Key::Backspace ? "<bs>" : "<key>";
            return true;
        }
        void didResignFirstResponder() override { ++resigned; }
    };
    auto root = launchWithRootView();
    auto field = std::make_shared<Field>(Rect(0, 0, 100, 30));
    auto plain = makeView(Rect(0, 40, 100, 30));
    EXPECT_FALSE(field->becomeFirstResponder()) << "not in a window yet";
    root->addSubview(field);
    root->addSubview(plain);
    EXPECT_FALSE(plain->becomeFirstResponder());
    EXPECT_TRUE(field->becomeFirstResponder());
    window->text("ab");
    window->key(ui::Key::Backspace);
    EXPECT_EQ(field->typed, "ab<bs>");
    field->removeFromSuperview();
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(field->resigned, 1);
    window->text("c");
    EXPECT_EQ(field->typed, "ab<bs>");
}

TEST_F(UiFixture, DumpWritesBaseAndSubclassPropertiesWithHostedLayersFirst)
{
    auto root = launchWithRootView();
    auto bar = makeView(Rect(0, 518, 320, 50));
    bar->setClipsToBounds(true);
    auto toolbar = std::make_shared<ui::Toolbar>(Rect(0, 0, 320, 50));
    toolbar->setBarTintColor(ui::Color::colorWithWhite(1, 0.33));
    // Hosted as a layer and not added as a subview, so the dump has to mark it and list it ahead
    // of the subviews.
    bar->insertSublayer(toolbar, 0);
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(Rect(80, 5, 180, 40));
    button->setTitle("Save Theme", ui::ControlState::Normal);
    bar->addSubview(button);
    auto label = std::make_shared<ui::Label>(Rect(0, 0, 320, 20));
    label->setText("Tintwright v2.1");
    label->setFont(ui::Font::boldSystemFontOfSize(7));
    label->setTextAlignment(ui::TextAlignment::Center);
    // Half of 255 is 127.5, which shows whether the dump truncates (7F) or rounds (80).
    label->setTextColor(ui::Color(0, 0, 0, 0.5));
    root->addSubview(label);
    root->addSubview(bar);
    // Nothing is drawn into it; the dump refers to a pattern by the image's name.
    auto tile = makeImage(ui::Size { 2, 2 }, 1, {});
    auto patterned = makeView(Rect(0, 0, 1, 1), ui::Color::colorWithPatternImage(tile));
    root->addSubview(patterned);
    bar->setAlpha(0.25);
    application->processPendingWork();

    core::Value tree = ui::dumpViewTree(*window);
    EXPECT_EQ(tree["class"], "Window");
    EXPECT_EQ(tree["backgroundColor"], "#FFFFFFFF");
    const auto& rootDump = tree["children"][0];
    EXPECT_EQ(rootDump["class"], "View");
    EXPECT_EQ(rootDump["frame"], core::Value::parse("[0, 0, 320, 568]"));
    // A view without a background is written with a null value, not left out or shown as
    // transparent.
    EXPECT_TRUE(rootDump["backgroundColor"].is_null());

    // Children follow the order of adding: the label, the bar, then the patterned view.
    const auto& labelDump = rootDump["children"][0];
    EXPECT_EQ(labelDump["class"], "Label");
    EXPECT_EQ(labelDump["text"], "Tintwright v2.1");
    EXPECT_EQ(labelDump["textColor"], "#0000007F") << "components times 255, truncated";
    EXPECT_EQ(labelDump["fontSize"], 7);
    EXPECT_EQ(labelDump["bold"], true);
    EXPECT_EQ(labelDump["textAlignment"], "center");
    EXPECT_EQ(labelDump["numberOfLines"], 1);

    const auto& barDump = rootDump["children"][1];
    EXPECT_EQ(barDump["alpha"], 0.25);
    EXPECT_EQ(barDump["clipsToBounds"], true);
    ASSERT_EQ(barDump["children"].size(), 2u);
    EXPECT_EQ(barDump["children"][0]["class"], "Toolbar");
    EXPECT_EQ(barDump["children"][0]["hostedLayer"], true);
    // 0.33 times 255 is 84.15, cut to 84, which is 54 in hex.
    EXPECT_EQ(barDump["children"][0]["barTintColor"], "#FFFFFF54");
    const auto& buttonDump = barDump["children"][1];
    EXPECT_EQ(buttonDump["class"], "Button");
    // The key is there only for hosted layers, so readers should test for its presence.
    EXPECT_FALSE(buttonDump.contains("hostedLayer"));
    EXPECT_EQ(buttonDump["title"], "Save Theme");
    EXPECT_EQ(buttonDump["titleColor"], "#FFFFFFFF");
    EXPECT_EQ(buttonDump["enabled"], true);
    EXPECT_EQ(buttonDump["highlighted"], false);
    EXPECT_EQ(buttonDump["frame"], core::Value::parse("[80, 5, 180, 40]"));
    // The bar starts at 518 and the button 5 below that, giving 523, while the plain frame stays
    // relative to the bar.
    EXPECT_EQ(buttonDump["windowFrame"], core::Value::parse("[80, 523, 180, 40]"));
    EXPECT_EQ(buttonDump["children"][0]["class"], "Label");

    EXPECT_EQ(rootDump["children"][2]["backgroundColor"], "pattern:" + tile->name());
    // The null rectangle has no numbers to write, so it becomes a null value.
    EXPECT_EQ(ui::dumpRect(Rect::null()), nullptr);
}

TEST_F(UiFixture, HostedLayerIsDrawnButNeverHit)
{
    auto root = launchWithRootView();
    auto host = makeView(Rect(0, 0, 100, 100));
    // Covers its host entirely, so any hit on the layer itself would show in the next check.
    auto layer = makeView(Rect(0, 0, 100, 100), ui::Color(1, 0, 0, 1));
    host->insertSublayer(layer, 0);
    root->addSubview(host);
    EXPECT_EQ(window->hitTest(Point { 50, 50 }), host.get());
    // Not listed as a subview, yet it still knows its window and its place in it, as the next two
    // checks show.
    EXPECT_TRUE(host->subviews().empty());
    EXPECT_EQ(layer->window(), window.get());
    EXPECT_EQ(layer->windowFrame(), Rect(0, 0, 100, 100));
    EXPECT_TRUE(near(render()->at(50, 50), 255, 0, 0));
}

}
