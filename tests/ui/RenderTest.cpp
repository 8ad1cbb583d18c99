/*
 * Renders small view trees and checks single pixels of the picture, addressed in window points
 * whatever the scale. The tests put flat colours on the white window and sample places where one
 * drawing rule decides the result: coordinates, stacking, tiling, group alpha, clipping,
 * stretching or blur. A snapshot shows the tree as it was when render was called, so a test that
 * changes a view renders again before it samples. Where a pixel cannot tell the difference, as
 * with skipped drawing, a view counts its draw calls instead.
 */
#include "tests/ui/UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Toolbar.h"

using namespace ui_test;
using ui::Color;
using ui::Rect;

namespace {

// Opaque colours with one full channel apiece, so a mixed pixel shows which of them went into it
// and how much.
const Color red(1, 0, 0, 1);
const Color blue(0, 0, 1, 1);
const Color green(0, 1, 0, 1);

class RenderTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        root = launchWithRootView();
    }
    std::shared_ptr<ui::View> root;
};

TEST_F(RenderTest, SurfaceIsPointsTimesScaleAndShowsBackgrounds)
{
    root->addSubview(makeView(Rect(10, 10, 20, 20), red));
    // At scale 2 the surface is 640 by 1136 pixels. The sampled points stay the same for all three
    // scales because at takes points.
    for (double scale : { 1.0, 2.0, 3.0 }) {
        auto snapshot = render(scale);
        EXPECT_EQ(snapshot->width(), 320 * scale);
        EXPECT_EQ(snapshot->height(), 568 * scale);
        EXPECT_TRUE(near(snapshot->at(15, 15), 255, 0, 0)) << scale;
        EXPECT_TRUE(near(snapshot->at(5, 5), 255, 255, 255)) << "window background at scale " << scale;
        // The view ends at x 10 + 20 = 30, so half a point further must already be background.
        EXPECT_TRUE(near(snapshot->at(30.5, 15), 255, 255, 255)) << "just right of the view at scale " << scale;
    }
}

TEST_F(RenderTest, SubviewsAreInTheirSuperviewsCoordinatesAndBoundsOriginScrolls)
{
    auto parent = makeView(Rect(100, 100, 100, 100), blue);
    // The child lies at 100 + 10 = 110 to 120 in the window, so 115 falls on it and 105 on the
    // parent's own blue.
    parent->addSubview(makeView(Rect(10, 10, 10, 10), red));
    root->addSubview(parent);
    auto snapshot = render();
    EXPECT_TRUE(near(snapshot->at(115, 115), 255, 0, 0));
    EXPECT_TRUE(near(snapshot->at(105, 105), 0, 0, 255));

    // A bounds origin moves what the view shows, not the view's own background.
    parent->setBoundsOrigin(ui::Point { 10, 10 });
    snapshot = render();
    EXPECT_TRUE(near(snapshot->at(105, 105), 255, 0, 0));
    EXPECT_TRUE(near(snapshot->at(115, 115), 0, 0, 255));
}

TEST_F(RenderTest, LaterSubviewsDrawOnTopAndHiddenOrTransparentViewsDoNot)
{
    root->addSubview(makeView(Rect(0, 0, 50, 50), red));
    // The two views overlap from x 25 to 50. The sample at 30 must be blue because this view was
    // added later.
    root->addSubview(makeView(Rect(25, 0, 50, 50), blue));
    auto hidden = makeView(Rect(0, 100, 50, 50), red);
    hidden->setHidden(true);
    auto transparent = makeView(Rect(100, 100, 50, 50), red);
    transparent->setAlpha(0);
    root->addSubview(hidden);
    root->addSubview(transparent);
    auto snapshot = render();
    EXPECT_TRUE(near(snapshot->at(10, 10), 255, 0, 0));
    EXPECT_TRUE(near(snapshot->at(30, 10), 0, 0, 255));
    EXPECT_TRUE(near(snapshot->at(10, 110), 255, 255, 255));
    EXPECT_TRUE(near(snapshot->at(110, 110), 255, 255, 255));
}

TEST_F(RenderTest, PatternColourTilesFromTheViewsOwnOrigin)
{
    // A 10-point tile: red on its left half, blue on its right.
    auto tile = makeImage(ui::Size { 10, 10 }, 2, { { Rect(0, 0, 5, 10), red }, { Rect(5, 0, 5, 10), blue } });
    root->addSubview(makeView(Rect(5, 50, 100, 20), Color::colorWithPatternImage(tile)));
    auto snapshot = render();
    // Window x 6 is 1 point into the view: the tile's red half (tiling from the window origin would give blue).
    EXPECT_TRUE(near(snapshot->at(6, 60), 255, 0, 0)) << snapshot->at(6, 60);
    // The view starts at x 5, so x 11 is 6 points in, on the blue half. x 16 is 11 points in, 1
    // point into the second tile and red again, and x 101 is 96 points in, on the blue half of the
    // tenth tile.
    EXPECT_TRUE(near(snapshot->at(11, 60), 0, 0, 255)) << snapshot->at(11, 60);
    EXPECT_TRUE(near(snapshot->at(16, 60), 255, 0, 0)) << snapshot->at(16, 60);
    EXPECT_TRUE(near(snapshot->at(101, 60), 0, 0, 255)) << "tiles repeat across the whole view";
}

TEST_F(RenderTest, AlphaAppliesToTheWholeSubtreeAtOnce)
{
    auto group = makeView(Rect(0, 0, 100, 50));
    group->setAlpha(0.5);
    group->addSubview(makeView(Rect(0, 0, 60, 50), red));
    group->addSubview(makeView(Rect(40, 0, 60, 50), blue));
    root->addSubview(group);
    auto snapshot = render();
    // Half red over white: red stays 255, green and blue become half of 255, about 128.
    EXPECT_TRUE(near(snapshot->at(20, 25), 255, 128, 128)) << snapshot->at(20, 25);
    // Where the children overlap, the blue child covers the red one inside the group: no red shows through.
    EXPECT_TRUE(near(snapshot->at(50, 25), 128, 128, 255)) << snapshot->at(50, 25);
    // The same colour as in the overlap, which is the point of the test. With alpha applied to
    // each child separately, the overlap would be blue at half over (255, 128, 128), about (128,
    // 64, 192).
    EXPECT_TRUE(near(snapshot->at(80, 25), 128, 128, 255)) << snapshot->at(80, 25);
}

TEST_F(RenderTest, ClippingCutsSubviewsAtTheBoundsAndTheCornerRadius)
{
    auto clipping = makeView(Rect(10, 10, 60, 60));
    clipping->setClipsToBounds(true);
    clipping->setCornerRadius(20);
    // In the window this child spans -40 to 160 both ways, past the parent on all sides, so any
    // edge seen in the picture is made by the clip.
    clipping->addSubview(makeView(Rect(-50, -50, 200, 200), red));
    root->addSubview(clipping);

    // The counterpart without clipping: the view ends at x 120 but its child reaches 160, so the
    // sample at 150 lies on the part that sticks out.
    auto open = makeView(Rect(100, 10, 20, 20));
    open->addSubview(makeView(Rect(0, 0, 60, 20), blue));
    root->addSubview(open);

    auto snapshot = render();
    EXPECT_TRUE(near(snapshot->at(40, 40), 255, 0, 0));
    EXPECT_TRUE(near(snapshot->at(68, 40), 255, 0, 0)) << "inside the straight edge";
    EXPECT_TRUE(near(snapshot->at(75, 40), 255, 255, 255)) << "outside the bounds";
    // The corner's circle has its centre at (30, 30) and a radius of 20. This point is 18 points
    // away in both directions, about 25.5 in a straight line, and so outside the curve though
    // inside the square bounds.
    EXPECT_TRUE(near(snapshot->at(12, 12), 255, 255, 255)) << "cut by the rounded corner";
    EXPECT_TRUE(near(snapshot->at(150, 20), 0, 0, 255)) << "a view that does not clip shows what sticks out";
}

TEST_F(RenderTest, ClippedSubtreeOutsideTheClipIsNotDrawn)
{
    auto clipping = makeView(Rect(0, 0, 100, 100));
    clipping->setClipsToBounds(true);
    // Clipped pixels look the same whether the view was drawn and cut off or never drawn, so the
    // calls to draw are counted.
    struct CountingView : ui::View {
        using View::View;
        int draws = 0;
        void draw(ui::GraphicsContext&) override { ++draws; }
    };
    auto inside = std::make_shared<CountingView>(Rect(0, 0, 10, 10));
    // Starts 100 points below the lower edge of its clipping parent, so no part of it can show.
    auto outside = std::make_shared<CountingView>(Rect(0, 200, 10, 10));
    clipping->addSubview(inside);
    clipping->addSubview(outside);
    root->addSubview(clipping);
    render();
    EXPECT_EQ(inside->draws, 1);
    EXPECT_EQ(outside->draws, 0);
}

TEST_F(RenderTest, NineSliceCapsKeepTheirSizeAtEverySize)
{
    // A 40-point image with 10-point red caps around a green middle.
    auto image = makeImage(ui::Size { 40, 40 }, 2, { { Rect(0, 0, 40, 40), red }, { Rect(10, 10, 20, 20), green } })
                     ->resizableImageWithCapInsets(ui::EdgeInsets { 10, 10, 10, 10 });
    struct Case {
        Rect frame;
    };
    // The first size stretches the image in width only, the second both ways. Scaled as a whole,
    // the 10-point left cap would grow to 25 points at width 100 and 65 at width 260, and the
    // sample at 10.5 would be red instead of green.
    for (Case c : { Case { Rect(20, 100, 100, 40) }, Case { Rect(20, 200, 260, 90) } }) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame(c.frame);
        button->setBackgroundImage(image, ui::ControlState::Normal);
        root->addSubview(button);
        auto snapshot = render();
        double x = c.frame.x(), y = c.frame.y(), w = c.frame.width(), h = c.frame.height();
        SCOPED_TRACE(w);
        // The samples lie half a point either side of where the cap must end, so a cap off by a
        // whole point fails.
        EXPECT_TRUE(near(snapshot->at(x + 9.5, y + h / 2), 255, 0, 0)) << "left cap is 10 points wide";
        EXPECT_TRUE(near(snapshot->at(x + 10.5, y + h / 2), 0, 255, 0)) << "middle starts right after it";
        EXPECT_TRUE(near(snapshot->at(x + w - 10.5, y + h / 2), 0, 255, 0));
        EXPECT_TRUE(near(snapshot->at(x + w - 9.5, y + h / 2), 255, 0, 0)) << "right cap is 10 points wide";
        EXPECT_TRUE(near(snapshot->at(x + w / 2, y + 9.5), 255, 0, 0)) << "top cap";
        EXPECT_TRUE(near(snapshot->at(x + w / 2, y + h - 9.5), 255, 0, 0)) << "bottom cap";
        EXPECT_TRUE(near(snapshot->at(x + w / 2, y + h / 2), 0, 255, 0));
        button->removeFromSuperview();
    }
}

TEST_F(RenderTest, ButtonShowsItsHighlightedImageWhilePressed)
{
    auto normal = makeImage(ui::Size { 4, 4 }, 2, { { Rect(0, 0, 4, 4), red } });
    auto pressed = makeImage(ui::Size { 4, 4 }, 2, { { Rect(0, 0, 4, 4), blue } });
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(Rect(50, 50, 100, 40));
    button->setBackgroundImage(normal, ui::ControlState::Normal);
    button->setBackgroundImage(pressed, ui::ControlState::Highlighted);
    root->addSubview(button);
    EXPECT_TRUE(near(render()->at(55, 55), 255, 0, 0));
    // The touch lands inside the button, which covers 50 to 150 by 50 to 90. The picture has to be
    // taken before touchUp, as the highlight lasts only while the touch is down.
    window->touchDown(ui::Point { 60, 60 });
    EXPECT_TRUE(near(render()->at(55, 55), 0, 0, 255));
    window->touchUp(ui::Point { 60, 60 });
    EXPECT_TRUE(near(render()->at(55, 55), 255, 0, 0));
}

TEST_F(RenderTest, ToolbarBlursWhatLiesBehindItTintedOverItsWholeFrame)
{
    // Sharp black and white stripes, 2 points wide, across the screen.
    for (int x = 0; x < 320; x += 4)
        root->addSubview(makeView(Rect(x, 0, 2, 568), Color::blackColor()));
    // The stripes repeat every 4 points, so a column at x 1, 161 or 317 is black behind the bar
    // and one at 3, 163 or 319 is white. The bar covers y 100 to 144, which puts the samples at
    // 101 and 143 just inside its top and bottom edges.
    auto toolbar = std::make_shared<ui::Toolbar>(Rect(0, 100, 320, 44));
    toolbar->setBarTintColor(Color(1, 0, 0, 0.3));
    root->addSubview(toolbar);
    auto snapshot = render();

    // Outside the bar the stripes stay sharp.
    EXPECT_TRUE(near(snapshot->at(1, 50), 0, 0, 0));
    EXPECT_TRUE(near(snapshot->at(3, 50), 255, 255, 255));
    // Inside, black and white columns come out alike (blurred) and reddened (tinted), corners included.
    for (ui::Point point : { ui::Point { 1, 101 }, ui::Point { 3, 101 }, ui::Point { 161, 120 }, ui::Point { 163, 120 },
             ui::Point { 317, 143 }, ui::Point { 319, 143 } }) {
        Pixel pixel = snapshot->at(point.x, point.y);
        SCOPED_TRACE(testing::PrintToString(pixel));
        // An even blur of the stripes is a grey of about 128. Red at 0.3 over it gives green 128 *
        // 0.7, about 89, and red about 166, well within these bounds.
        EXPECT_GT(pixel.green, 30) << point.x << ", " << point.y;
        EXPECT_LT(pixel.green, 150) << point.x << ", " << point.y;
        EXPECT_GT(pixel.red, pixel.green + 40) << point.x << ", " << point.y;
        // A grey backdrop under a pure red tint leaves green and blue equal.
        EXPECT_NEAR(pixel.green, pixel.blue, 2);
    }
    // Without the blur these neighbouring columns would be 255 apart before the tint.
    EXPECT_NEAR(snapshot->at(161, 120).green, snapshot->at(163, 120).green, 12);
}

}
