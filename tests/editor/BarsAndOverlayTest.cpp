// The translucent bars (BlurView) and the progress overlay that freezes the editor during a save.

#include "tests/editor/EditorFixture.h"

#include "editor/BlurView.h"
#include "platform/ui/ActivityIndicatorView.h"

namespace editor_test {
namespace {

using tintwright::BlurView;

// Compares the toolbar with both lists the view keeps: it must be the single hosted layer and must
// not appear among the subviews, so subviews added later cannot end up behind it. The size check
// is an ASSERT because the next line indexes element 0; on failure it leaves this helper only, and
// the calling test carries on.
void expectOneToolbarBeneath(const BlurView& view)
{
    ASSERT_EQ(view.hostedLayers().size(), 1u);
    EXPECT_EQ(view.hostedLayers()[0], view.toolbar());
    for (const auto& subview : view.subviews())
        EXPECT_NE(subview, view.toolbar());
    EXPECT_TRUE(view.clipsToBounds());
}

TEST(BlurViewTest, EveryWayOfMakingOneHasExactlyOneToolbarBeneathItsSubviews)
{
    BlurView plain;
    BlurView framed(ui::Rect(0, 0, 100, 40));
    expectOneToolbarBeneath(plain);
    expectOneToolbarBeneath(framed);
    // No layout pass has run here, so the constructor that takes a frame has to size the toolbar
    // itself.
    EXPECT_EQ(framed.toolbar()->frame(), ui::Rect(0, 0, 100, 40));
}

TEST(BlurViewTest, ToolbarFollowsTheBoundsAfterEveryLayoutPass)
{
    auto view = std::make_shared<BlurView>();
    view->setFrame(ui::Rect(10, 300, 320, 50));
    view->layoutIfNeeded();
    // The toolbar's frame is in the view's own coordinates, so the view's origin of (10, 300)
    // drops out and only its 320 by 50 size carries over.
    EXPECT_EQ(view->toolbar()->frame(), ui::Rect(0, 0, 320, 50));

    view->setFrame(ui::Rect(0, 0, 200, 80));
    view->layoutIfNeeded();
    EXPECT_EQ(view->toolbar()->frame(), ui::Rect(0, 0, 200, 80));
    // Checked again after two layouts, since a layout pass must resize the existing toolbar and
    // not host another.
    expectOneToolbarBeneath(*view);
}

TEST(BlurViewTest, TintGoesStraightToTheToolbar)
{
    BlurView view;
    view.setBlurTintColor(ui::Color(1, 0, 0, 0.5));
    EXPECT_EQ(view.toolbar()->barTintColor(), ui::Color(1, 0, 0, 0.5));
    view.setBlurTintColor(ui::Color(0, 0, 1, 0.25));
    // The second colour is read back through the view's getter, where the first was read from the
    // toolbar, so between them the two checks cover both ends of the property.
    EXPECT_EQ(view.blurTintColor(), ui::Color(0, 0, 1, 0.25));
}

TEST_F(EditorTest, BarsAreWhiteTintedBlursFillingTheirFramesWithTheButtonAboveAndTouchable)
{
    core::Value catalogue = core::Value::array();
    // Twenty opaque red rows are enough to reach under the bottom bar, which the pixel check below
    // depends on.
    for (int i = 0; i < 20; ++i)
        catalogue.push_back(element("k" + std::to_string(i), "Row " + std::to_string(i), "#FF0000FF"));
    launch(catalogue);
    auto& e = editor();
    for (const auto* bar : { e.parts().topView().get(), e.parts().bottomView().get() }) {
        expectOneToolbarBeneath(*bar);
        EXPECT_EQ(bar->toolbar()->frame(), ui::Rect(0, 0, bar->frame().width(), bar->frame().height()));
        EXPECT_EQ(bar->blurTintColor(), ui::Color::colorWithWhite(1, 0.33));
    }

    // The bottom bar blurs the red rows under it and lightens them with its white tint: neither the
    // pure red of the rows nor white.
    auto shot = app->snapshot();
    // A point near the bar's left edge, away from the button. Plain blending of white at 0.33 over
    // pure red keeps red at 255 and lifts green to about 84 (0.33 * 255), so the wide limits of 40
    // and 230 leave room for the blur while still ruling out bare red and plain white.
    Pixel underBar = shot.at({ 20, 560 });
    EXPECT_GT(underBar.red, 200) << underBar;
    EXPECT_GT(underBar.green, 40) << underBar;
    EXPECT_LT(underBar.green, 230) << underBar;

    // The button lies above the blur and takes the tap: the save starts.
    app->host->tap(centerOf(e.parts().saveButton()->windowFrame()));
    EXPECT_EQ(log.count("SAVING THEME..."), 1u);
    // Lets the save queued by the tap run before the test ends.
    app->host->wait(1);
}

TEST_F(EditorTest, OverlayIsACentredDarkBoxWithTheMessageAndASpinner)
{
    launch(core::Value::array({ element("k", "Element", "#FFFFFFFF") }));
    auto& e = editor();
    e.showLoaderWithLabel("Saving theme...");
    app->host->layout();

    ASSERT_TRUE(e.parts().loadingView());
    // Centred in a 320 by 568 view: (320 - 150) / 2 = 85 and (568 - 130) / 2 = 219.
    EXPECT_EQ(e.parts().loadingView()->frame(), ui::Rect(85, 219, 150, 130));
    // The last subview is drawn in front of the others, so the box covers the table and the bars.
    EXPECT_EQ(e.view()->subviews().back(), e.parts().loadingView());
    EXPECT_EQ(e.parts().loadingView()->cornerRadius(), 15);
    EXPECT_FALSE(e.parts().loadingView()->isOpaque());
    EXPECT_EQ(e.parts().loadingView()->backgroundColor(), ui::Color(0, 0, 0, 0.55));

    EXPECT_EQ(e.parts().loadingLabel()->superview(), e.parts().loadingView().get());
    EXPECT_EQ(e.parts().loadingLabel()->frame(), ui::Rect(0, 0, 150, 80));
    EXPECT_EQ(e.parts().loadingLabel()->text(), "Saving theme...");
    EXPECT_EQ(e.parts().loadingLabel()->font(), ui::Font::boldSystemFontOfSize(16));
    EXPECT_EQ(e.parts().loadingLabel()->textColor(), ui::Color::whiteColor());
    EXPECT_EQ(e.parts().loadingLabel()->textAlignment(), ui::TextAlignment::Center);
    // Zero means no limit on lines, which lets a long message wrap.
    EXPECT_EQ(e.parts().loadingLabel()->numberOfLines(), 0);

    EXPECT_EQ(e.parts().spinningIndicator()->superview(), e.parts().loadingView().get());
    // The exact horizontal centre would be (150 - 37) / 2 = 56.5; the expected frame sits on the
    // whole point 57.
    EXPECT_EQ(e.parts().spinningIndicator()->frame(), ui::Rect(57, 65, 37, 37));
    EXPECT_TRUE(e.parts().spinningIndicator()->isAnimating());

    // The box darkens the white row behind it; the editor around it stays as it was.
    auto shot = app->snapshot();
    // This point is inside the box, below the label (which ends at y 299) and left of the spinner,
    // and clear of the rounded corner. Black at 0.55 over white leaves 255 * 0.45, about 115,
    // hence the limit of 140.
    EXPECT_LT(shot.at({ 95, 340 }).red, 140) << shot.at({ 95, 340 });
    EXPECT_TRUE(near(shot.at({ 250, 80 }), 255, 255, 255, 1)) << shot.at({ 250, 80 });
}

TEST_F(EditorTest, OverlayMessageTooLongForOneLineWraps)
{
    launch(core::Value::array({ element("k", "Element", "#123456FF") }));
    editor().showLoaderWithLabel("Saving the theme and both of its pictures, please wait");
    const auto& label = *editor().parts().loadingLabel();
    // A zero width sets no bound, so this measures the message on a single line; the next call
    // bounds it to the box's width of 150.
    double oneLine = label.sizeThatFits({ 0, 0 }).height;
    ui::Size wrapped = label.sizeThatFits({ 150, 0 });
    EXPECT_LE(wrapped.width, 150);
    // Two lines are roughly twice as high as one, so a factor of 1.5 detects wrapping without
    // depending on exact font metrics.
    EXPECT_GT(wrapped.height, oneLine * 1.5);
}

TEST_F(EditorTest, OverlayFreezesTheTableAndTheButtonUntilRemoved)
{
    core::Value catalogue = core::Value::array();
    // The table needs more rows than fit on the screen, or it could not scroll even when unfrozen.
    for (int i = 0; i < 20; ++i)
        catalogue.push_back(element("k" + std::to_string(i), "Row " + std::to_string(i), "#123456FF"));
    launch(catalogue);
    auto& e = editor();
    e.showLoaderWithLabel("Saving theme...");
    EXPECT_FALSE(e.parts().tableView()->isScrollEnabled());
    EXPECT_FALSE(e.parts().tableView()->allowsSelection());
    EXPECT_FALSE(e.parts().saveButton()->isEnabled());

    // A row tap opens nothing, the wheel does not scroll, the button does not save.
    app->tapRow(0, 1);
    EXPECT_FALSE(e.parts().colorPickerView());
    ui::Point offset = e.parts().tableView()->contentOffset();
    app->host->scroll(200);
    EXPECT_EQ(e.parts().tableView()->contentOffset(), offset);
    app->host->tap(centerOf(e.parts().saveButton()->windowFrame()));
    EXPECT_EQ(log.count("SAVING THEME..."), 0u);

    e.removeLoader();
    app->host->layout();
    EXPECT_TRUE(e.parts().tableView()->isScrollEnabled());
    EXPECT_TRUE(e.parts().tableView()->allowsSelection());
    EXPECT_TRUE(e.parts().saveButton()->isEnabled());
    // The overlay's parts are still held after removal, so being gone shows as a null superview
    // and not as a null pointer.
    EXPECT_EQ(e.parts().loadingView()->superview(), nullptr);
    EXPECT_EQ(e.parts().loadingLabel()->superview(), nullptr);
    EXPECT_EQ(e.parts().spinningIndicator()->superview(), nullptr);
    EXPECT_EQ(e.view()->subviews().size(), 5u);

    app->host->scroll(200);
    // The same scroll moves the table now, which proves that the unchanged offset above came from
    // the freeze and not from a table with nowhere to go.
    EXPECT_NE(e.parts().tableView()->contentOffset(), offset);
}

TEST_F(EditorTest, RemoveLoaderWithoutAnOverlayOnlyUnfreezes)
{
    launch(core::Value::array({ element("k", "Element", "#FFFFFFFF") }));
    auto& e = editor();
    // Sets the frozen state by hand, without an overlay, so that removeLoader has something to
    // undo while there is no loading view to take down.
    e.parts().tableView()->setScrollEnabled(false);
    e.parts().tableView()->setAllowsSelection(false);
    e.parts().saveButton()->setEnabled(false);
    e.removeLoader();
    EXPECT_TRUE(e.parts().tableView()->isScrollEnabled());
    EXPECT_TRUE(e.parts().tableView()->allowsSelection());
    EXPECT_TRUE(e.parts().saveButton()->isEnabled());
    EXPECT_FALSE(e.parts().loadingView());
    EXPECT_EQ(e.view()->subviews().size(), 5u);
}

TEST_F(EditorTest, SaveShowsTheOverlayWhileItRunsThenTakesItDownBeforeTheAlert)
{
    launch(core::Value::array({ element("green-balloon-colors_1", "Sent SMS Top", "#5FD36BFF") }));
    auto& e = editor();
    app->host->tap(centerOf(e.parts().saveButton()->windowFrame()));
    // The tap queued the work; the overlay is up and nothing has been written yet.
    ASSERT_TRUE(e.parts().loadingView());
    EXPECT_EQ(e.parts().loadingView()->superview(), e.view().get());
    EXPECT_EQ(e.parts().loadingLabel()->text(), "Saving theme...");
    EXPECT_FALSE(e.parts().saveButton()->isEnabled());
    EXPECT_FALSE(app->topmost<ui::AlertView>());

    // A zero wait is enough to run the queued save; everything checked above had to be looked at
    // before this call.
    app->host->wait(0);
    EXPECT_EQ(e.parts().loadingView()->superview(), nullptr);
    EXPECT_TRUE(e.parts().saveButton()->isEnabled());
    auto alert = app->topmost<ui::AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Saved");
    EXPECT_EQ(alert->message(),
        "Your theme has been saved. Check biteSMS for \"Tintwright\" under themes then select \"Apply Theme\".");
    EXPECT_TRUE(findButton(*alert, "OK"));
    EXPECT_TRUE(std::filesystem::exists(deviceRoot() / "var/mobile/Library/biteThemes/Tintwright/Info.plist"));

    app->tapButton(*alert, "OK");
    EXPECT_FALSE(app->topmost<ui::AlertView>());
}

TEST_F(EditorTest, SaveThatCannotWriteSaysNotSavedAndUnfreezes)
{
    // A file where the themes folder should be.
    std::filesystem::create_directories(deviceRoot() / "var/mobile/Library");
    // The parent folders must exist first or the stream could not create the file. The temporary
    // stream closes at the end of the statement, so the file is in place before the launch. A
    // plain file in a folder's place blocks creation beneath it even for root, which permissions
    // would not.
    std::ofstream(deviceRoot() / "var/mobile/Library/biteThemes") << "in the way";
    launch(core::Value::array({ element("k", "Element", "#5FD36BFF") }));
    auto& e = editor();
    e.save();
    app->host->wait(0);
    auto alert = app->topmost<ui::AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Not Saved");
    // The alert must name the path that was in the way, not just report a failure.
    EXPECT_NE(alert->message().find("biteThemes"), std::string::npos) << alert->message();
    EXPECT_EQ(e.parts().loadingView()->superview(), nullptr);
    EXPECT_TRUE(e.parts().tableView()->allowsSelection());
}

}
}
