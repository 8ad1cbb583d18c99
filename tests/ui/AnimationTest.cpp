/*
 * Puts view animations and the activity indicator through a clock the tests advance themselves,
 * and checks the two sets of values a view keeps: the model values, which change inside the
 * animate block at once, and the presentation values, which are drawn. Time passes through
 * advance, and completions arrive in a later turn of the application's loop or, without an
 * application, when the main queue is drained. The application's nextDeadline serves as the sign
 * of whether anything still needs frames, with nullopt meaning that it may sleep.
 */
#include "tests/ui/UiFixture.h"

#include "platform/ui/ActivityIndicatorView.h"

using namespace ui_test;
using ui::Rect;

namespace {

class AnimationTest : public UiFixture {
protected:
    // Tests begin with an opaque red view at the origin that is already in the window, so alpha 1
    // and x 0 are the values they measure from. Pending work is run last so that what the launch
    // left over does not fall into a test's own first turn.
    void SetUp() override
    {
        UiFixture::SetUp();
        root = launchWithRootView();
        view = makeView(Rect(0, 0, 100, 100), ui::Color(1, 0, 0, 1));
        root->addSubview(view);
        application->processPendingWork();
    }
    std::shared_ptr<ui::View> root;
    std::shared_ptr<ui::View> view;
};

TEST_F(AnimationTest, ModelValuesChangeAtOnceAndThePresentationFollowsOverTheDuration)
{
    int completions = 0;
    bool finishedFlag = false;
    ui::View::animate(0.3, 0, ui::AnimationOptions::None,
        [&] {
            view->setAlpha(0);
            view->setFrame(Rect(100, 0, 100, 100));
        },
        [&](bool finished) {
            ++completions;
            finishedFlag = finished;
        });
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->frame(), Rect(100, 0, 100, 100));
    EXPECT_EQ(view->presentationAlpha(), 1);
    EXPECT_EQ(view->presentationFrame(), Rect(0, 0, 100, 100));

    // Half of the 0.3 seconds has passed, so a straight course would give alpha 0.5 and x 50. The
    // wide bounds leave room for an easing curve while still ruling out both end values.
    advance(0.15);
    EXPECT_GT(view->presentationAlpha(), 0.1);
    EXPECT_LT(view->presentationAlpha(), 0.9);
    EXPECT_GT(view->presentationFrame().x(), 10);
    EXPECT_LT(view->presentationFrame().x(), 90);
    EXPECT_NE(application->nextDeadline(), std::nullopt) << "a running animation needs frames";
    EXPECT_EQ(completions, 0);

    // What is drawn halfway is the red view at about half alpha, part way across.
    auto snapshot = render();
    // Measuring from the presentation frame keeps the sample in the middle of the 100-point view
    // wherever it has got to. Red over white leaves 255 * (1 - alpha) of green, about 128 at half
    // alpha; 40 and 220 stand for alphas of about 0.84 and 0.14.
    Pixel halfway = snapshot->at(view->presentationFrame().x() + 50, 50);
    EXPECT_GT(halfway.green, 40);
    EXPECT_LT(halfway.green, 220);

    // 0.15 + 0.16 = 0.31, just past the end of the animation.
    advance(0.16);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(finishedFlag);
    EXPECT_EQ(view->presentationAlpha(), 0);
    EXPECT_EQ(view->presentationFrame(), Rect(100, 0, 100, 100));
    advance(5);
    EXPECT_EQ(completions, 1) << "the completion runs exactly once";
    EXPECT_EQ(application->nextDeadline(), std::nullopt) << "nothing left to wake for";
}

TEST_F(AnimationTest, DelayHoldsTheOldValueThenAnimates)
{
    int completions = 0;
    // The delay comes before the duration, so alpha moves between 0.5 and 0.7 seconds. The steps
    // below stop at 0.4 (still waiting), 0.6 (half done) and 0.71 (finished).
    ui::View::animate(0.2, 0.5, ui::AnimationOptions::None, [&] { view->setAlpha(0.5); }, [&](bool) { ++completions; });
    advance(0.4);
    EXPECT_EQ(view->presentationAlpha(), 1);
    EXPECT_EQ(view->alpha(), 0.5);
    advance(0.2);
    EXPECT_LT(view->presentationAlpha(), 1);
    EXPECT_EQ(completions, 0);
    advance(0.11);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view->presentationAlpha(), 0.5);
}

TEST_F(AnimationTest, CompletionOfAZeroDurationAnimationWaitsForTheNextTurn)
{
    int completions = 0;
    ui::View::animate(0, 0, ui::AnimationOptions::None, [&] { view->setAlpha(0.2); }, [&](bool) { ++completions; });
    EXPECT_EQ(view->presentationAlpha(), 0.2);
    EXPECT_EQ(completions, 0);
    application->processPendingWork();
    EXPECT_EQ(completions, 1);
    application->processPendingWork();
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, SettingAValueOutsideAnAnimationEndsItsAnimation)
{
    ui::View::animate(1, 0, ui::AnimationOptions::None, [&] { view->setAlpha(0); }, nullptr);
    advance(0.5);
    // Set halfway through and outside an animate block, the new value must show at once; a
    // surviving animation would go on drawing its own value on the way to 0.
    view->setAlpha(0.7);
    EXPECT_EQ(view->presentationAlpha(), 0.7);
}

TEST_F(AnimationTest, ACompletionCanRemoveTheAnimatedView)
{
    std::weak_ptr<ui::View> weak = view;
    ui::View::animate(0.3, 0, ui::AnimationOptions::None, [&] { view->setAlpha(0); },
        [this](bool) { view->removeFromSuperview(); view.reset(); });
    advance(0.4);
    EXPECT_TRUE(weak.expired());
}

// A plain TEST has no fixture to launch an application, so no frames could carry the change. The
// 0.3 seconds are skipped, yet the completion is still put off until the queue is drained.
TEST(AnimationWithoutApplication, AppliesAtOnceAndCompletesThroughTheMainQueue)
{
    auto view = std::make_shared<ui::View>(Rect(0, 0, 10, 10));
    int completions = 0;
    ui::View::animate(0.3, 0, ui::AnimationOptions::None, [&] { view->setAlpha(0); }, [&](bool finished) {
        EXPECT_TRUE(finished);
        ++completions;
    });
    EXPECT_EQ(view->presentationAlpha(), 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(core::DispatchQueue::drainMain(), 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(UiFixture, SpinnerWakesTheLoopOnlyWhileItAnimatesInAWindow)
{
    auto root = launchWithRootView();
    application->processPendingWork();
    EXPECT_EQ(application->nextDeadline(), std::nullopt) << "an idle application needs no wake-ups";

    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
    EXPECT_EQ(spinner->frame(), Rect(0, 0, 37, 37));
    spinner->startAnimating();
    EXPECT_EQ(application->nextDeadline(), std::nullopt) << "not in a window, nothing to show";
    root->setBackgroundColor(ui::Color::blackColor());
    spinner->setFrame(Rect(57, 65, 37, 37));
    // Entering the window is what starts the frames: the spinner was already animating, but had no
    // deadline until here.
    root->addSubview(spinner);
    auto deadline = application->nextDeadline();
    ASSERT_NE(deadline, std::nullopt);
    EXPECT_NEAR(*deadline - clock.now(), 1.0 / 12, 1e-9);

    // Frames keep coming and change what is drawn.
    auto before = render();
    advance(1.0 / 12);
    EXPECT_TRUE(application->needsDisplay()) << "each frame asks for a redraw";
    auto after = render();
    int changed = 0;
    // The loops cover exactly the spinner's frame, 57 + 37 = 94 and 65 + 37 = 102. Each comparison
    // adds 1 for a pixel that differs, and red alone is enough for white on black.
    for (int y = 65; y < 102; ++y)
        for (int x = 57; x < 94; ++x)
            changed += before->at(x, y).red != after->at(x, y).red;
    EXPECT_GT(changed, 0);
    int lit = 0;
    for (int y = 65; y < 102; ++y)
        for (int x = 57; x < 94; ++x)
            lit += after->at(x, y).red > 128;
    EXPECT_GT(lit, 20) << "white spokes on black";
    advance(2);
    EXPECT_NE(application->nextDeadline(), std::nullopt);

    spinner->stopAnimating();
    EXPECT_EQ(application->nextDeadline(), std::nullopt);
    spinner->startAnimating();
    // The spinner is still animating here, so the missing deadline comes from leaving the window
    // and not from a stop.
    spinner->removeFromSuperview();
    EXPECT_EQ(application->nextDeadline(), std::nullopt) << "leaving the window stops the frames";
}

}
