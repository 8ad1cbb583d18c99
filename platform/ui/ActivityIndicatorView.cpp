/*
 * Draws the ring from the application's clock, so its position depends on the time and not on how
 * many frames were drawn. Timers only ask for repaints: starting, or entering a window while
 * animating, schedules one, and each firing schedules the next. Stopping, leaving the window or
 * destruction cancels the pending one, whose id m_frameTimer holds.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/graphics/GraphicsContext.h"

#include <cairo.h>

#include <cmath>

namespace ui {

namespace {

constexpr double largeSize = 37;
constexpr int spokeCount = 12;
// The ring turns one spoke per frame, a full turn a second.
constexpr double frameInterval = 1.0 / spokeCount;

}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle)
    : View(Rect(0, 0, largeSize, largeSize))
{
    setOpaque(false);
}

ActivityIndicatorView::~ActivityIndicatorView()
{
    cancelFrame();
}

void ActivityIndicatorView::startAnimating()
{
    if (m_animating)
        return;
    m_animating = true;
    scheduleFrame();
    setNeedsDisplay();
}

void ActivityIndicatorView::stopAnimating()
{
    if (!m_animating)
        return;
    m_animating = false;
    cancelFrame();
    setNeedsDisplay();
}

void ActivityIndicatorView::didMoveToWindow()
{
    // An indicator started outside a window has no timer yet; this is where it gets its first.
    if (m_animating && window())
        scheduleFrame();
    else
        cancelFrame();
}

void ActivityIndicatorView::scheduleFrame()
{
    auto* application = Application::shared();
    // A non-zero id means a frame is already pending, so repeated calls never run two chains at
    // once.
    if (m_frameTimer || !application || !window())
        return;
    // The timer fires later, when the indicator may be gone; a live one is the one that scheduled it
    // (timer ids are unique).
    m_frameTimer = application->scheduleTimer(frameInterval, [weakSelf = weak_from_this()] {
        auto self = std::static_pointer_cast<ActivityIndicatorView>(weakSelf.lock());
        if (!self)
            return;
        // Must come before scheduleFrame, which returns early on a non-zero id and would end the
        // animation after one frame.
        self->m_frameTimer = 0;
        self->setNeedsDisplay();
        self->scheduleFrame();
    });
}

void ActivityIndicatorView::cancelFrame()
{
    if (!m_frameTimer)
        return;
    if (auto* application = Application::shared())
        application->cancelTimer(m_frameTimer);
    m_frameTimer = 0;
}

void ActivityIndicatorView::draw(GraphicsContext& context)
{
    if (!m_animating)
        return;
    Rect area = bounds();
    auto* application = Application::shared();
    double now = application ? application->clock().now() : 0;
    // At 1.3 seconds, 1.3 * 12 is 15.6, so 15 steps have passed and spoke 15 % 12 = 3 leads.
    int leading = static_cast<int>(std::floor(now / frameInterval)) % spokeCount;
    double radius = std::min(area.width(), area.height()) / 2;
    GraphicsContext::StateScope centred(context);
    context.translateBy(area.midX(), area.midY());
    const StrokeStyle spokeStyle { radius * 0.2, LineJoin::Miter, LineCap::Round };
    for (int spoke = 0; spoke < spokeCount; ++spoke) {
        // The spokes fade behind the leading one, which is what makes the ring seem to turn.
        int behind = (leading - spoke + spokeCount) % spokeCount;
        // The quarter turn subtracted puts spoke 0 at the top.
        double angle = 2 * M_PI * spoke / spokeCount - M_PI / 2;
        Path line;
        line.moveTo({ std::cos(angle) * radius * 0.5, std::sin(angle) * radius * 0.5 })
            .lineTo({ std::cos(angle) * radius * 0.9, std::sin(angle) * radius * 0.9 });
        // Opacity falls with the distance behind the leader: with spoke 3 leading, spoke 5 is (3 -
        // 5 + 12) % 12 = 10 behind and gets 1 - 0.75 * 10 / 12 = 0.375. The leader itself gets 1.
        context.stroke(line, Color(1, 1, 1, 1.0 - 0.75 * behind / spokeCount), spokeStyle);
    }
}

void ActivityIndicatorView::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    object["animating"] = m_animating;
}

}
