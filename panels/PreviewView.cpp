/*
 * Shows a page of the theme preview and turns touches, the wheel and keys into callbacks, most of
 * which need to know the part meant. Each draw returns the parts with their frames, and taps,
 * badges and the focus ring are looked up in that list, so they go by what was last drawn. A touch
 * starts as a possible tap and becomes a drag once it passes the threshold, after which its end is
 * no tap. Touches come in window coordinates and are converted before they are compared with the
 * frames.
 */
#include "panels/PreviewView.h"

#include "palette/VisionFilter.h"
#include "palette/Contrast.h"
#include "panels/LivePreview.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "preview/PageCanvas.h"
#include "preview/ThemeBindings.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <set>

namespace tintwright {

namespace {

double area(const ui::Rect& rect)
{
    return rect.width() * rect.height();
}

}

PreviewView::PreviewView(std::shared_ptr<LivePreview> preview)
    : m_preview(std::move(preview))
{
}

void PreviewView::setPage(PreviewPage page)
{
    if (page == m_page)
        return;
    m_page = page;
    // These frames belong to the page being left. Until the next draw a tap finds no part, and an
    // empty list makes `focusStops` draw the new page itself.
    m_parts.clear();
    setNeedsDisplay();
}

void PreviewView::draw(ui::GraphicsContext& context)
{
    m_parts = m_preview->preview().draw(context,
        m_page == PreviewPage::Conversation ? ThemePreview::Pages::Conversation : ThemePreview::Pages::List);
    if (m_preview->vision() == Vision::Normal)
        return;
    // The filter works on finished pixels, so it has to come after the drawing; normal vision
    // returned above and is spared the pass.
    VisionFilter filter(m_preview->vision());
    context.changePixels(bounds(), [&filter](std::uint32_t* pixels, std::size_t width, std::size_t height, std::size_t stride) {
        filter.apply(pixels, width, height, stride);
    });
}

void PreviewView::touchesBegan(const ui::Touch& touch)
{
    m_touchStart = touch.locationInWindow;
    m_dragPoint.reset();
}

void PreviewView::touchesMoved(const ui::Touch& touch)
{
    if (!m_touchStart || !onDrag || m_page != PreviewPage::Conversation)
        return;
    ui::Point point = touch.locationInWindow;
    if (!m_dragPoint) {
        if (std::hypot(point.x - m_touchStart->x, point.y - m_touchStart->y) <= ui::dragThreshold)
            return;
        // Starting from the touch's first point loses nothing to the threshold: a touch at x 100
        // that first passes it at 112 tells 12, and moving on to 115 tells 3.
        m_dragPoint = *m_touchStart;
    }
    onDrag({ point.x - m_dragPoint->x, point.y - m_dragPoint->y });
    m_dragPoint = point;
}

void PreviewView::touchesCancelled(const ui::Touch&)
{
    m_touchStart.reset();
    m_dragPoint.reset();
}

void PreviewView::scrollWheel(double deltaY)
{
    if (onWheel && m_page == PreviewPage::Conversation)
        onWheel(deltaY);
}

bool PreviewView::isDoubleTap(ui::Point point)
{
    auto* application = ui::Application::shared();
    // Without an application the time stays 0, so the distance alone decides.
    double now = application ? application->clock().now() : 0;
    // Taps 0.3 seconds and 6 points apart make a pair. At 0.5 seconds they do not, and the later
    // one is kept as the possible first of a new pair.
    bool twice = m_lastTap && now - m_lastTap->time <= doubleTapInterval
        && std::hypot(point.x - m_lastTap->point.x, point.y - m_lastTap->point.y) <= doubleTapDistance;
    // A third tap starts a new pair.
    if (twice)
        m_lastTap.reset();
    else
        m_lastTap = Tap { point, now };
    return twice;
}

void PreviewView::touchesEnded(const ui::Touch& touch)
{
    if (!m_touchStart)
        return;
    ui::Point start = *m_touchStart;
    m_touchStart.reset();
    ui::Point end = touch.locationInWindow;
    bool dragged = m_dragPoint.has_value();
    m_dragPoint.reset();
    // The flag catches a drag that came back to where it began; the distance catches a long move
    // that was not told as a drag, as on the list page.
    if (dragged || std::hypot(end.x - start.x, end.y - start.y) > ui::dragThreshold)
        return;
    // Asked before the parts, so the second tap opens nothing. The first tap was not held back and
    // has already acted as a single one.
    if (m_page == PreviewPage::Conversation && onDoubleTap && isDoubleTap(end)) {
        onDoubleTap();
        return;
    }
    ui::Point point = convertFromWindow(end);
    // A badge wins over the parts under it, but is looked for only when someone listens; otherwise
    // the tap goes on to the parts.
    if (const PreviewPart* badged = onBadgeTapped ? badgeAt(point) : nullptr) {
        onBadgeTapped(badged->name);
        return;
    }
    if (!onPartTapped)
        return;
    // Parts nest (the send button lies on the typing bar): the smallest one under the touch is the one
    // meant; of two the same size, the one drawn last.
    const PreviewPart* tapped = nullptr;
    for (const PreviewPart& part : std::views::reverse(m_parts)) {
        // A part without theme keys is passed over, so the tap reaches a larger part around it
        // that has some.
        if (!part.frame.contains(point) || ThemeBindings::keysOfPart(part.name).empty())
            continue;
        // Strictly smaller, because the list runs from the last drawn: of two equal parts the
        // first one met must stay.
        if (!tapped || area(part.frame) < area(tapped->frame))
            tapped = &part;
    }
    if (tapped)
        onPartTapped(tapped->name);
}

const PreviewPart* PreviewView::badgeAt(ui::Point point) const
{
    for (const PreviewPart& part : std::views::reverse(m_parts)) {
        // The pointer leads into `m_parts`, so it holds only until the next draw or change of
        // page.
        if (part.contrast && !Contrast::passes(*part.contrast) && PageCanvas::badgeFrame(part.frame).contains(point))
            return &part;
    }
    return nullptr;
}

bool PreviewView::hasBadge(std::string_view name) const
{
    return std::any_of(m_parts.begin(), m_parts.end(), [&](const PreviewPart& part) {
        return part.name == name && part.contrast && !Contrast::passes(*part.contrast);
    });
}

std::vector<PreviewPart> PreviewView::focusStops()
{
    // A page not drawn yet (a window that shows nothing, as headless) is drawn where nothing shows, for
    // where its parts lie.
    if (m_parts.empty()) {
        // The pixels are thrown away; only the returned list of parts is wanted, so one pixel is
        // enough.
        ui::Bitmap(1, 1).draw(1, [&](ui::GraphicsContext& context) {
            m_parts = m_preview->preview().draw(context,
                m_page == PreviewPage::Conversation ? ThemePreview::Pages::Conversation : ThemePreview::Pages::List);
        });
    }
    std::vector<PreviewPart> stops;
    std::set<std::string_view> named;
    for (const PreviewPart& part : m_parts) {
        // When several parts share a name, the first one drawn becomes the stop.
        if (!ThemeBindings::keysOfPart(part.name).empty() && named.insert(part.name).second)
            stops.push_back(part);
    }
    // Reading order: top to bottom, then left to right.
    std::stable_sort(stops.begin(), stops.end(), [](const PreviewPart& a, const PreviewPart& b) {
        // A part at y 40, x 200 comes before one at y 60, x 10. Equal frames keep their drawing
        // order, as the sort is stable.
        return a.frame.y() != b.frame.y() ? a.frame.y() < b.frame.y() : a.frame.x() < b.frame.x();
    });
    return stops;
}

void PreviewView::focusPart(std::string_view name)
{
    m_focusedPart = std::string(name);
    setNeedsDisplay();
}

void PreviewView::didReceiveKeyboardFocus(bool forward)
{
    auto stops = focusStops();
    if (!stops.empty())
        focusPart(forward ? stops.front().name : stops.back().name);
}

bool PreviewView::keyPressed(const ui::KeyPress& press)
{
    bool back = (press.key == ui::Key::Tab && press.shift) || press.key == ui::Key::Up || press.key == ui::Key::Left;
    bool onward = (press.key == ui::Key::Tab && !press.shift) || press.key == ui::Key::Down || press.key == ui::Key::Right;
    // Shift+Return is the keyboard's click on the focused part's badge; where none shows it does nothing.
    if (press.key == ui::Key::Return && press.shift) {
        // The callback gets a copy of the name, so it stays readable even if the callback moves
        // the focus.
        if (onBadgeTapped && hasBadge(m_focusedPart))
            onBadgeTapped(std::string(m_focusedPart));
        return true;
    }
    if (press.key == ui::Key::Return || press.key == ui::Key::Space) {
        if (!m_focusedPart.empty() && onPartTapped)
            onPartTapped(std::string(m_focusedPart));
        return true;
    }
    if (!back && !onward)
        return false;
    auto stops = focusStops();
    auto at = std::find_if(stops.begin(), stops.end(), [&](const PreviewPart& part) { return part.name == m_focusedPart; });
    // The focused name may be empty or belong to the other page; the keys then enter at the end
    // they come from.
    if (at == stops.end()) {
        if (stops.empty())
            return false;
        focusPart(onward ? stops.front().name : stops.back().name);
        return true;
    }
    // Tab past the first or the last part leaves the page; an arrow stays on it.
    if (onward && at + 1 == stops.end())
        return press.key != ui::Key::Tab;
    if (back && at == stops.begin())
        return press.key != ui::Key::Tab;
    focusPart((onward ? at + 1 : at - 1)->name);
    return true;
}

ui::Rect PreviewView::focusRingRect() const
{
    for (const PreviewPart& part : m_parts) {
        // Cut to the view, so the ring of a part that reaches past the page stays on it; a name
        // not drawn falls through to the whole page.
        if (part.name == m_focusedPart)
            return part.frame.intersection(bounds());
    }
    return bounds();
}

}
