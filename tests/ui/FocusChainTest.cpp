// The window's focus chain: which views are its stops, how Tab goes round them, how a layer that holds the
// focus keeps it and gives it back, and that the ring shows only from a key until the next click.

#include "platform/ui/Button.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Window.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace ui_test;
using ui::Rect;

namespace {

std::shared_ptr<ui::Button> button(Rect frame)
{
    auto made = std::make_shared<ui::Button>(frame);
    made->setBackgroundColor(ui::Color::whiteColor());
    return made;
}

TEST_F(UiFixture, TheChainHoldsTheShownEnabledControlsInTheTreesOrder)
{
    auto root = launchWithRootView();
    auto first = button(Rect(0, 0, 50, 50));
    auto hidden = button(Rect(0, 60, 50, 50));
    hidden->setHidden(true);
    // A plain view is no stop itself, but the chain goes down into it, which puts inGroup between
    // first and last.
    auto group = std::make_shared<ui::View>(Rect(0, 120, 200, 100));
    auto inGroup = button(Rect(0, 0, 50, 50));
    auto disabled = button(Rect(60, 0, 50, 50));
    disabled->setEnabled(false);
    group->addSubview(inGroup);
    group->addSubview(disabled);
    auto transparent = button(Rect(0, 300, 50, 50));
    transparent->setAlpha(0);
    auto untouchable = std::make_shared<ui::View>(Rect(0, 400, 100, 100));
    // Turning interaction off shuts out the whole subtree: the button inside is shown and enabled,
    // and still is no stop.
    untouchable->setUserInteractionEnabled(false);
    untouchable->addSubview(button(Rect(0, 0, 50, 50)));
    auto last = button(Rect(0, 500, 50, 50));
    // The order of this list becomes the order of the subviews, and so of the stops. Its element
    // type is spelled out because buttons and plain views are mixed and no common type could be
    // deduced.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>> { first, hidden, group, transparent, untouchable, last })
        root->addSubview(view);

    // Of the seven buttons three remain; the other four drop out for being hidden, disabled, fully
    // transparent or inside a view without interaction.
    EXPECT_EQ(ui::FocusChain(*window).stops(), (std::vector<ui::View*> { first.get(), inGroup.get(), last.get() }));

    // Tab from nothing to the first, round and back; Shift+Tab from nothing to the last.
    application->key(ui::Key::Tab);
    EXPECT_TRUE(first->isFirstResponder());
    application->key(ui::Key::Tab);
    application->key(ui::Key::Tab);
    EXPECT_TRUE(last->isFirstResponder());
    application->key(ui::Key::Tab);
    EXPECT_TRUE(first->isFirstResponder()) << "round again without a side window";
    // Going backwards wraps as well: from the first stop to the last.
    application->key(ui::KeyPress(ui::Key::Tab, true));
    EXPECT_TRUE(last->isFirstResponder());

    // A control that becomes disabled gives the focus up; Tab goes on from where it was.
    application->key(ui::KeyPress(ui::Key::Tab, true));
    ASSERT_TRUE(inGroup->isFirstResponder());
    // Disabling clears the first responder at once, but the place in the chain is remembered. The
    // next Tab therefore reaches last, where a Tab from nothing would start over at first.
    inGroup->setEnabled(false);
    EXPECT_EQ(window->firstResponder(), nullptr);
    application->key(ui::Key::Tab);
    EXPECT_TRUE(last->isFirstResponder());
}

TEST_F(UiFixture, ALayerHoldsTheFocusWhileItShowsAndGivesItBack)
{
    auto root = launchWithRootView();
    auto under = button(Rect(0, 0, 100, 50));
    auto other = button(Rect(0, 60, 100, 50));
    root->addSubview(under);
    root->addSubview(other);
    // Focus is given by a key on purpose: after a key the layer takes the focus as it appears,
    // while after a click, as further down, it does not.
    application->key(ui::Key::Tab);
    ASSERT_TRUE(under->isFirstResponder());

    auto layer = std::make_shared<ui::View>(Rect(0, 200, 320, 200));
    layer->setHoldsKeyboardFocus(true);
    auto cancel = button(Rect(0, 0, 100, 50));
    auto preferred = button(Rect(110, 0, 100, 50));
    layer->addSubview(cancel);
    layer->addSubview(preferred);
    // The preferred view is the second button in the layer, so landing on it shows that the
    // preference outranks the tree's order.
    layer->setPreferredFocusView(preferred);
    root->addSubview(layer);
    // The focus moves while pending work is processed, both when the layer comes and when it goes,
    // so the checks have to follow this call.
    application->processPendingWork();
    EXPECT_TRUE(preferred->isFirstResponder()) << "the focus goes in as the layer comes";
    application->key(ui::Key::Tab);
    EXPECT_TRUE(cancel->isFirstResponder()) << "Tab stays inside";
    application->key(ui::Key::Tab);
    EXPECT_TRUE(preferred->isFirstResponder());

    layer->removeFromSuperview();
    application->processPendingWork();
    EXPECT_TRUE(under->isFirstResponder()) << "and comes back as it goes";

    // A layer that comes after a click waits for a key to take the focus.
    tap({ 300, 550 });
    root->addSubview(layer);
    application->processPendingWork();
    EXPECT_TRUE(under->isFirstResponder());
    EXPECT_FALSE(under->showsFocusRing());
    // Without the layer, Tab would go from under to other. With the layer showing it goes inside,
    // and again to the preferred view first.
    application->key(ui::Key::Tab);
    EXPECT_TRUE(preferred->isFirstResponder());
}

TEST_F(UiFixture, TheRingIsDrawnFromAKeyUntilTheNextClickAndOnlyThen)
{
    auto root = launchWithRootView();
    auto target = button(Rect(20, 20, 100, 40));
    root->addSubview(target);
    ui::Color accent = ui::FocusRing::accentColor;
    // The sample lies half a point inside the target's left edge, at mid-height (20 + 40 / 2 =
    // 40), where the ring covers the white button. The accent's components run from 0 to 1, and
    // the tolerance of 2 takes up what the conversion to int cuts off.
    auto ringAt = [&](const Snapshot& picture) {
        return testsupport::near(picture.at(20.5, 40), int(accent.red() * 255), int(accent.green() * 255), int(accent.blue() * 255), 2);
    };
    auto before = render();
    EXPECT_FALSE(ringAt(*before));
    target->becomeFirstResponder();
    EXPECT_FALSE(ringAt(*render())) << "focus from code shows no ring";
    core::Value dumped = core::Value::object();
    // The dumped "focused" entry goes with the ring, not with the first responder: the target has
    // the focus here and the entry is still absent.
    target->dumpProperties(dumped);
    EXPECT_FALSE(dumped.contains("focused"));

    // The target is the one stop and already has the focus, so Tab comes round to it again; what
    // changes is that the ring shows.
    application->key(ui::Key::Tab);
    ASSERT_TRUE(target->isFirstResponder());
    EXPECT_TRUE(ringAt(*render()));
    // A fresh object, so that the entry found can only come from this dump.
    dumped = core::Value::object();
    target->dumpProperties(dumped);
    EXPECT_EQ(dumped["focused"], true);

    tap({ 300, 500 });
    auto after = render();
    EXPECT_FALSE(ringAt(*after));
    EXPECT_TRUE(target->isFirstResponder()) << "the click hides the ring, the focus stays";
    application->key(ui::Key::Down);
    EXPECT_TRUE(ringAt(*render())) << "the next key shows it again";
}

}
