/*
 * Turns plain property changes into animations by comparing before and after. While an animations
 * block runs, view setters report here before they write, and the open transaction keeps what each
 * changed view was showing; afterwards the model values already hold the targets, and each real
 * difference becomes a PropertyAnimation stored on the view. Ticks then retire the ended
 * animations and keep the windows redrawing. The open transaction is a static pointer without
 * locking, so blocks and setters have to run on one thread.
 */
#include "platform/ui/Animator.h"

#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <optional>

namespace ui {

// What one view showed before the animations block changed it.
struct Animator::Change {
    std::weak_ptr<View> view;
    // Serves only as the key for finding the view's entry; access to the view goes through the
    // weak pointer.
    View* address;
    // Empty means the block has not touched this property, so it gets no animation.
    std::optional<double> alpha;
    std::optional<Rect> frame;
};

struct Animator::Transaction {
    std::vector<Change> changes;

    // The returned pointer is good only until the next new entry, which may reallocate the vector;
    // callers use it at once.
    Change* changeFor(View& view)
    {
        auto it = std::find_if(changes.begin(), changes.end(), [&](const Change& c) { return c.address == &view; });
        if (it != changes.end())
            return &*it;
        auto weak = view.weak_from_this();
        // A view still under construction cannot be animated (and shows nothing yet).
        if (weak.expired())
            return nullptr;
        changes.push_back(Change { std::move(weak), &view, std::nullopt, std::nullopt });
        return &changes.back();
    }
};

Animator::Transaction* Animator::s_openTransaction = nullptr;

void Animator::willChangeAlpha(View& view)
{
    if (!s_openTransaction) {
        view.m_alphaAnimation.reset();
        return;
    }
    // Only the first change in a block is recorded: going from 1 to 0.5 and then to 0 animates
    // from 1 to 0, not from 0.5.
    if (auto* change = s_openTransaction->changeFor(view); change && !change->alpha)
        change->alpha = view.presentationAlpha();
}

void Animator::willChangeFrame(View& view)
{
    if (!s_openTransaction) {
        view.m_frameAnimation.reset();
        return;
    }
    if (auto* change = s_openTransaction->changeFor(view); change && !change->frame)
        change->frame = view.presentationFrame();
}

void Animator::animate(double duration, double delay, std::function<void()> animations,
    std::function<void(bool finished)> completion)
{
    Transaction transaction;
    // Blocks may nest: an inner one collects its own changes with its own timing, and the outer
    // one resumes collecting after it.
    Transaction* outer = s_openTransaction;
    s_openTransaction = &transaction;
    if (animations)
        animations();
    s_openTransaction = outer;

    double start = m_application.clock().now() + delay;
    for (auto& change : transaction.changes) {
        auto view = change.view.lock();
        if (!view)
            continue;
        bool animated = false;
        if (change.alpha && *change.alpha != view->m_alpha && duration > 0) {
            view->m_alphaAnimation = PropertyAnimation<double> { *change.alpha, view->m_alpha, start, duration };
            animated = true;
        }
        // A null frame has no place to move from or to, so the new frame applies at once.
        if (change.frame && !change.frame->isNull() && !view->m_frame.isNull() && *change.frame != view->m_frame
            && duration > 0) {
            view->m_frameAnimation = PropertyAnimation<Rect> { *change.frame, view->m_frame, start, duration };
            animated = true;
        }
        // A view can be listed already from an earlier block; one entry covers both of its
        // properties.
        if (animated && std::none_of(m_animatedViews.begin(), m_animatedViews.end(),
                            [&](const auto& weak) { return weak.lock() == view; }))
            m_animatedViews.push_back(view);
    }
    // The completion goes through a timer even when nothing animated, so it never runs inside this
    // call. A delay of 0.2 with a duration of 0.3 fires it 0.5 s from now.
    if (completion)
        m_application.scheduleTimer(std::max(0.0, delay) + std::max(0.0, duration),
            [completion = std::move(completion)] { completion(true); });
}

void Animator::tick(double now)
{
    // Returning true removes the view from the list. The window is marked even on the tick that
    // ends an animation, so the final state is drawn too.
    std::erase_if(m_animatedViews, [now](const std::weak_ptr<View>& weak) {
        auto view = weak.lock();
        if (!view)
            return true;
        if (view->m_alphaAnimation && view->m_alphaAnimation->hasEnded(now))
            view->m_alphaAnimation.reset();
        if (view->m_frameAnimation && view->m_frameAnimation->hasEnded(now))
            view->m_frameAnimation.reset();
        // A frame shown between two places, or a fade over the window, touches more than the view's
        // own rectangle: the whole window is drawn again while anything animates.
        if (Window* window = view->window())
            window->markNeedsDisplay();
        return !view->m_alphaAnimation && !view->m_frameAnimation;
    });
}

}
