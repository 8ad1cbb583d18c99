// The window's kept picture, redrawn only where something changed, against the whole window drawn afresh:
// views whose drawing reaches past their frames, subtrees that move, hide, fade or go, and a translucent
// bar whose kept backdrop must follow what changes behind it and only that.

#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"
#include "tests/support/HeadlessScreen.h"
#include "tests/support/KeptPicture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::KeptPicture;
using ui::Color;
using ui::Rect;

using Change = std::function<void()>;

std::shared_ptr<ui::View> box(Rect frame, Color color)
{
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(color);
    return view;
}

std::shared_ptr<ui::Label> label(Rect frame, std::string text)
{
    auto view = std::make_shared<ui::Label>(frame);
    view->setText(std::move(text));
    // Zero lifts the limit on lines, so a long text wraps into a paragraph that can outgrow a low
    // frame.
    view->setNumberOfLines(0);
    return view;
}

// A clipping view with a bar's blur hosted beneath its subviews, as the editor's bars are made.
std::shared_ptr<ui::View> bar(Rect frame)
{
    auto view = std::make_shared<ui::View>(frame);
    view->setClipsToBounds(true);
    // The toolbar's frame starts at zero because it is relative to the hosting view, wherever that
    // view sits in the window.
    auto toolbar = std::make_shared<ui::Toolbar>(Rect(0, 0, frame.width(), frame.height()));
    toolbar->setBarTintColor(Color(1, 1, 1, 0.4));
    view->insertSublayer(toolbar, 0);
    return view;
}

// One scene and its script. The changes build on each other, so their order matters, and each
// holds shared pointers to the views it touches, which keeps them usable after build returns and
// after they leave the tree.
struct Case {
    std::string name;
    // Adds views to the root and returns the changes to make one after another.
    std::function<std::vector<Change>(ui::View& root)> build;
};

// The list is made once, on first use, but it holds only recipes: the views come into being when a
// case's build is called.
const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        { "text taller than its label grows and shrinks", [](ui::View& root) {
             auto text = label(Rect(20, 100, 120, 10), "one");
             root.addSubview(text);
             return std::vector<Change> {
                 [=] { text->setText("one two three four five six seven eight nine ten eleven twelve"); },
                 [=] { text->setText("short"); },
                 [=] { text->setFrame(Rect(150, 300, 100, 8)); },
             };
         } },
        { "a subview sticking out of its parent moves with it", [](ui::View& root) {
             auto parent = box(Rect(40, 40, 50, 50), Color(0, 0, 1, 1));
             // Within its 50 by 50 parent this box reaches to x 120 and y 90, so most of it is
             // drawn outside the parent's frame. In the root it covers x 80 to 160 and y 100 to
             // 130.
             parent->addSubview(box(Rect(40, 60, 80, 30), Color(1, 0, 0, 1)));
             root.addSubview(parent);
             // Moving the parent must also repaint the area the child stuck out into. Moving the
             // bounds origin to (10, -20) shifts the child 10 left and 20 down while the parent's
             // own frame stays put.
             return std::vector<Change> {
                 [=] { parent->setFrame(Rect(120, 200, 50, 50)); },
                 [=] { parent->setBoundsOrigin({ 10, -20 }); },
             };
         } },
        { "a subtree hides, shows, fades and goes", [](ui::View& root) {
             auto parent = box(Rect(60, 300, 100, 60), Color(0, 0.5, 0, 1));
             // Sticks out to the left of its parent and below it, covering x 30 to 70 and y 350 to
             // 390 in the root. Hiding or fading the parent therefore has to repaint more than the
             // parent's frame.
             auto outside = box(Rect(-30, 50, 40, 40), Color(0.5, 0, 0.5, 1));
             parent->addSubview(outside);
             root.addSubview(parent);
             return std::vector<Change> {
                 [=] { parent->setHidden(true); },
                 [=] { parent->setHidden(false); },
                 [=] { parent->setAlpha(0.5); },
                 [=] { outside->removeFromSuperview(); },
                 [=] { parent->removeFromSuperview(); },
             };
         } },
        { "a bar over changing content", [](ui::View& root) {
             auto behind = label(Rect(10, 500, 300, 40), "behind the bar");
             // Covers y 470 to 500 while the bar starts at 480, so it lies partly behind the bar
             // and partly in the open.
             auto stripe = box(Rect(0, 470, 320, 30), Color(1, 0.5, 0, 1));
             auto bottom = bar(Rect(0, 480, 320, 88));
             auto inside = label(Rect(20, 20, 200, 30), "in the bar");
             bottom->addSubview(inside);
             auto over = box(Rect(250, 470, 40, 40), Color(0, 0, 0, 0.5));
             // The views are added back to front, which leaves the last box in front of the bar.
             // The cast gives the list one element type, as the first view is a label pointer and
             // the others are plain view pointers.
             for (const auto& view : { std::static_pointer_cast<ui::View>(behind), stripe, bottom, over })
                 root.addSubview(view);
             // The changes alternate between things inside, behind and in front of the bar, then
             // alter the bar itself. The stripe's move to y 490 puts it wholly behind the bar,
             // whose top is at 480.
             return std::vector<Change> {
                 [=] { inside->setText("changed in the bar"); },
                 [=] { behind->setText("changed behind the bar"); },
                 [=] { inside->setTextColor(Color(1, 0, 0, 1)); },
                 [=] { stripe->setFrame(Rect(0, 490, 320, 30)); },
                 [=] { over->setFrame(Rect(100, 475, 40, 40)); },
                 [=] { bottom->setBackgroundColor(Color(0, 1, 0, 0.3)); },
                 [=] { bottom->setFrame(Rect(0, 440, 320, 88)); },
                 [=] { stripe->setHidden(true); },
             };
         } },
    };
    return all;
}

class KeptPictureTest : public testsupport::HeadlessScreenTest { };

TEST_F(KeptPictureTest, EachChangeLooksAsAWholeRedrawAndNothingIsDrawnAtRest)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh screen and a fresh kept picture, so nothing carries over from the
        // case before.
        launchOn({ 320, 568 });
        KeptPicture picture(host->application());
        std::vector<Change> changes = c.build(root());
        host->layout();
        ASSERT_TRUE(picture.updatedMatchesWholeRedraw()) << "as built";
        for (size_t i = 0; i < changes.size(); ++i) {
            changes[i]();
            host->layout();
            // A mismatch ends the test, since later changes would be compared on top of a picture
            // that is already wrong.
            ASSERT_TRUE(picture.updatedMatchesWholeRedraw()) << "after change " << i + 1;
            // The comparison has just brought the picture up to date, so a further update with no
            // change in between must find nothing to draw.
            EXPECT_TRUE(picture.update().empty()) << "drawn again at rest after change " << i + 1;
        }
    }
}

TEST_F(KeptPictureTest, AChangeRedrawsItsOwnRectangleInWholePixels)
{
    auto square = show(box(Rect(10.25, 20.5, 30, 40), Color(1, 0, 0, 1)));
    KeptPicture picture(host->application());
    // The first update draws the whole window and clears that mark; without it the next one would
    // return the full window instead of the square.
    picture.update();
    square->setBackgroundColor(Color(0, 0, 1, 1));
    host->layout();
    // At two pixels a point the square spans x 20.5 to 80.5 and y 41 to 121. Rounded outwards that
    // is 20 to 81 and 41 to 121, given as origin and size: 61 wide and 80 high.
    EXPECT_EQ(picture.update(), (std::vector<ui::PixelRect> { { 20, 41, 61, 80 } }));
    EXPECT_TRUE(picture.update().empty());
}

TEST_F(KeptPictureTest, WhileTheWholeWindowIsMarkedAChangeLeavesItSoAndTheNextUpdateDrawsItAll)
{
    auto square = show(box(Rect(10, 20, 30, 40), Color(1, 0, 0, 1)));
    ui::Window& window = host->window();
    EXPECT_TRUE(window.isWhollyDamaged()) << "before the first frame";
    KeptPicture picture(host->application());
    picture.update();
    EXPECT_FALSE(window.isWhollyDamaged());

    square->setBackgroundColor(Color(0, 0, 1, 1));
    host->layout();
    EXPECT_FALSE(window.isWhollyDamaged()) << "a change marks its own rectangle";
    picture.update();

    // The order matters: the whole window is marked first, and the smaller change that follows
    // must not narrow that mark to its own rectangles.
    window.markNeedsDisplay();
    square->setFrame(Rect(200, 300, 30, 40));
    host->layout();
    EXPECT_TRUE(window.isWhollyDamaged());
    // The full 320 by 568 point window at two pixels a point.
    EXPECT_EQ(picture.update(), (std::vector<ui::PixelRect> { { 0, 0, 640, 1136 } }));
    EXPECT_FALSE(window.isWhollyDamaged());
    // After the full redraw, changes must be tracked piece by piece again, covering both the place
    // left and the place returned to.
    square->setFrame(Rect(10, 20, 30, 40));
    host->layout();
    EXPECT_TRUE(picture.updatedMatchesWholeRedraw()) << "moved back after the whole redraw";
}

}
