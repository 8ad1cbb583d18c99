#include "platform/ui/FocusChain.h"

#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

// As hit testing counts it: a view this transparent takes no touches.
constexpr double shownAlpha = 0.01;

bool showsItself(const View& view)
{
    return !view.isHidden() && view.alpha() >= shownAlpha && view.isUserInteractionEnabled();
}

// The last shown layer holding the focus in draw order under `view`, or null.
View* topmostLayerUnder(View& view)
{
    if (!showsItself(view))
        return nullptr;
    View* found = view.holdsKeyboardFocus() ? &view : nullptr;
    for (const auto& subview : view.subviews()) {
        if (View* deeper = topmostLayerUnder(*subview))
            found = deeper;
    }
    return found;
}

// Where the view lies in the tree: the index of each ancestor among its siblings, from the root down.
std::vector<size_t> treePath(const View& view)
{
    std::vector<size_t> path;
    for (const View* at = &view; at->superview(); at = at->superview()) {
        const auto& siblings = at->superview()->subviews();
        auto found = std::find_if(siblings.begin(), siblings.end(), [at](const auto& sibling) { return sibling.get() == at; });
        path.push_back(static_cast<size_t>(found - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}

FocusChain::FocusChain(const Window& window)
{
    m_layer = topmostLayer(window);
    collect(m_layer ? *m_layer : const_cast<Window&>(window));
}

View* FocusChain::topmostLayer(const Window& window)
{
    return topmostLayerUnder(const_cast<Window&>(window));
}

void FocusChain::collect(View& view)
{
    if (!showsItself(view))
        return;
    if (view.canBecomeFirstResponder())
        m_stops.push_back(&view);
    for (const auto& subview : view.subviews())
        collect(*subview);
}

bool FocusChain::isShown(const View& view)
{
    for (const View* shown = &view; shown; shown = shown->superview()) {
        if (!showsItself(*shown))
            return false;
    }
    return view.window() != nullptr;
}

bool FocusChain::contains(const View* view) const
{
    return std::find(m_stops.begin(), m_stops.end(), view) != m_stops.end();
}

View* FocusChain::start(bool forward) const
{
    if (m_stops.empty())
        return nullptr;
    if (m_layer) {
        if (View* preferred = m_layer->preferredFocusView(); preferred && contains(preferred))
            return preferred;
    }
    return forward ? m_stops.front() : m_stops.back();
}

View* FocusChain::next(const View* from, bool forward, bool wrap) const
{
    auto at = std::find(m_stops.begin(), m_stops.end(), from);
    bool inScope = from && (m_layer ? from->isDescendantOf(*m_layer) : !m_stops.empty() && from->window() == m_stops.front()->window());
    if (at == m_stops.end() && inScope) {
        // A view of the chain's scope that is no stop (any more): the stops after it in the tree's order, or
        // before it. From outside the scope (under a layer), the focus enters where the chain starts.
        std::vector<size_t> path = treePath(*from);
        auto after = std::find_if(m_stops.begin(), m_stops.end(), [&](const View* stop) { return treePath(*stop) > path; });
        if (forward)
            return after != m_stops.end() ? *after : (wrap ? m_stops.front() : nullptr);
        return after != m_stops.begin() ? *(after - 1) : (wrap ? m_stops.back() : nullptr);
    }
    if (at == m_stops.end())
        return start(forward);
    if (forward) {
        if (++at != m_stops.end())
            return *at;
        return wrap ? m_stops.front() : nullptr;
    }
    if (at != m_stops.begin())
        return *(at - 1);
    return wrap ? m_stops.back() : nullptr;
}

}
