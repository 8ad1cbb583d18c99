/*
 * Checks the order in which view controllers are loaded, shown, laid out, replaced and destroyed.
 * LifecycleController writes its calls into the fixture's event list, where the application's own
 * events also land, so a single sequence shows how the two interleave. Some tests add a "rootSet"
 * mark to separate what happens inside setRootViewController from what comes later. Layout and
 * viewDidAppear wait for the application's next turn, so a test has to launch or process pending
 * work before it expects them.
 */
#include "tests/ui/UiFixture.h"

#include "platform/ui/NavigationController.h"

using namespace ui_test;
using ui::Rect;

namespace {

// Writes each lifecycle call into the fixture's event list, prefixed with its name.
class LifecycleController : public ui::ViewController {
public:
    LifecycleController(std::string name, std::vector<std::string>& events) : m_name(std::move(name)), m_events(events) { }
    ~LifecycleController() override { m_events.push_back(m_name + ".dealloc"); }

    void viewDidLoad() override { record("viewDidLoad"); }
    // Hiding the bar from here is what the launch test later sees as a hidden navigation bar. A
    // controller used directly as the window's root has no navigation controller, hence the null
    // check.
    void viewWillAppear(bool) override
    {
        record("viewWillAppear");
        if (auto* navigation = navigationController())
            navigation->setNavigationBarHidden(true);
    }
    void viewDidAppear(bool) override { record("viewDidAppear"); }
    void viewWillDisappear(bool) override { record("viewWillDisappear"); }
    // The empty check has to come first: the tests clear the list, and back() on an empty vector
    // is undefined.
    void viewDidLayoutSubviews() override
    {
        // Consecutive passes count once: the number of passes is the platform's business.
        if (m_events.empty() || m_events.back() != m_name + ".viewDidLayoutSubviews")
            record("viewDidLayoutSubviews");
        // Updated on uncounted passes too, so it holds the frame of the latest layout.
        layoutFrame = view()->frame();
    }
    void didMoveToParentViewController(ui::ViewController* parent) override
    {
        record(parent ? "didMoveToParent" : "didMoveToNoParent");
    }

    Rect layoutFrame;

private:
    void record(const std::string& what) { m_events.push_back(m_name + "." + what); }
    std::string m_name;
    // The destructor writes here as well, so the list must outlive every controller that was given
    // it.
    std::vector<std::string>& m_events;
};

using LifecycleTest = UiFixture;

TEST_F(LifecycleTest, LaunchShowsTheRootInsideANavigationControllerInThePhonesOrder)
{
    auto editor = std::make_shared<LifecycleController>("editor", events);
    std::shared_ptr<ui::NavigationController> navigation;
    // The window is built inside the launch callback, and is visible before it has a root. Setting
    // the root therefore loads the view and calls viewWillAppear on the spot, ahead of the
    // "rootSet" mark.
    delegate->onLaunch = [&] {
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->makeKeyAndVisible();
        navigation = ui::NavigationController::initWithRootViewController(editor);
        EXPECT_FALSE(editor->isViewLoaded()) << "views load when first needed";
        window->setRootViewController(navigation);
        events.push_back("rootSet");
    };
    application->launch();

    // The last two editor events follow didBecomeActive: layout and viewDidAppear come after the
    // launch callback has returned.
    EXPECT_EQ(events, (std::vector<std::string> { "didFinishLaunching", "editor.viewDidLoad", "editor.viewWillAppear",
                          "rootSet", "didBecomeActive", "editor.viewDidLayoutSubviews", "editor.viewDidAppear" }));
    // The whole screen, because the hidden bar takes no room from the content.
    EXPECT_EQ(editor->layoutFrame, Rect(0, 0, 320, 568));
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(application->keyWindow(), window.get());
    EXPECT_EQ(editor->navigationController(), navigation.get());
    EXPECT_EQ(editor->parentViewController(), navigation.get());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(editor->view()->isDescendantOf(*window));

    // The navigation bar, 44 points under the status bar, is there but hidden.
    auto tree = navigation->view()->subviews();
    // The size is asserted because the lines below index into the list. The content comes first
    // and the bar second, which places the bar on top.
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0], editor->view());
    EXPECT_TRUE(tree[1]->isHidden());
    EXPECT_EQ(tree[1]->frame().height(), 44);

    events.clear();
    application->processPendingWork();
    EXPECT_TRUE(events.empty()) << "appearing happens once";
    application->terminate();
    EXPECT_EQ(events, (std::vector<std::string> { "willResignActive", "willTerminate" }));
}

TEST_F(LifecycleTest, RootSetBeforeTheWindowShowsAppearsWhenItShows)
{
    auto screen = std::make_shared<LifecycleController>("screen", events);
    delegate->onLaunch = [&] {
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        // With the window not yet shown, setting the root loads the view but goes no further;
        // viewWillAppear waits for makeKeyAndVisible and so falls after the mark.
        window->setRootViewController(screen);
        events.push_back("rootSet");
        window->makeKeyAndVisible();
    };
    application->launch();
    EXPECT_EQ(events, (std::vector<std::string> { "didFinishLaunching", "screen.viewDidLoad", "rootSet",
                          "screen.viewWillAppear", "didBecomeActive", "screen.viewDidLayoutSubviews", "screen.viewDidAppear" }));
}

TEST_F(LifecycleTest, ReplacingTheRootMakesTheOldOneDisappear)
{
    auto first = std::make_shared<LifecycleController>("first", events);
    launch(first);
    events.clear();
    auto second = std::make_shared<LifecycleController>("second", events);
    window->setRootViewController(second);
    // The window let go of the old root when it was replaced, so this is the last reference. That
    // puts "first.dealloc" after the new root's viewWillAppear and before its layout, which needs
    // the next turn.
    first.reset();
    application->processPendingWork();
    EXPECT_EQ(events, (std::vector<std::string> { "first.viewWillDisappear", "second.viewDidLoad",
                          "second.viewWillAppear", "first.dealloc", "second.viewDidLayoutSubviews", "second.viewDidAppear" }));
}

TEST_F(LifecycleTest, ChildControllersAreOwnedByTheirParentUntilRemoved)
{
    auto editor = std::make_shared<LifecycleController>("editor", events);
    launch(editor);
    events.clear();
    auto picker = std::make_shared<LifecycleController>("picker", events);
    auto navigation = ui::NavigationController::initWithRootViewController(picker);
    navigation->setNavigationBarHidden(true);
    // Asking for the view loads it if nothing has done so before; this is the viewDidLoad searched
    // for at the end.
    picker->view()->setFrame(editor->view()->frame());
    editor->view()->addSubview(navigation->view());
    editor->addChildViewController(navigation);
    navigation->didMoveToParentViewController(editor.get());
    EXPECT_EQ(editor->childViewControllers().size(), 1u);
    EXPECT_EQ(navigation->parentViewController(), editor.get());
    EXPECT_EQ(picker->navigationController(), navigation.get());

    std::weak_ptr<ui::NavigationController> weakNavigation = navigation;
    // The navigation controller still owns the picker after this. Once the view and the parent
    // have let go of the navigation controller, its own reset below destroys it and the picker
    // along with it.
    picker.reset();
    navigation->view()->removeFromSuperview();
    navigation->removeFromParentViewController();
    navigation.reset();
    EXPECT_TRUE(editor->childViewControllers().empty());
    EXPECT_TRUE(weakNavigation.expired());
    EXPECT_EQ(events.back(), "picker.dealloc") << "dropping the last reference discards the screen";
    // A search rather than a full comparison, since the events in between are not what this test
    // fixes.
    EXPECT_NE(std::find(events.begin(), events.end(), "picker.viewDidLoad"), events.end());
}

}
