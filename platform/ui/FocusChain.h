#pragma once

#include <vector>

namespace ui {

class View;
class Window;

// The stops Tab moves through in one window, as the tree stands now: the views that can become first
// responder, in the tree's order (back to front, depth first: the order the screens are built in, which
// is their reading order), that are shown (not hidden, not transparent) and take touches, inside the
// window's topmost shown layer that holds the keyboard focus (the whole window when none shows).
// Scrolled-out views stay stops: whoever takes the focus brings itself into view.
class FocusChain {
public:
    explicit FocusChain(const Window& window);

    // The topmost shown layer that holds the focus, or null.
    View* layer() const { return m_layer; }
    const std::vector<View*>& stops() const { return m_stops; }
    bool contains(const View* view) const;

    // The stop after `from` (before it, backwards), `from` being a stop or another view of the window (a
    // control just disabled); without `from`, where the chain starts. Null past the chain's end unless
    // `wrap`, or with no stops.
    View* next(const View* from, bool forward, bool wrap) const;
    // Where the focus starts in the chain: the layer's preferred stop, else the first (the last).
    View* start(bool forward) const;

    // The window's topmost shown layer that holds the focus, or null (without building the chain).
    static View* topmostLayer(const Window& window);
    // Whether the view and all its ancestors are shown, as the chain counts it.
    static bool isShown(const View& view);

private:
    void collect(View& view);

    View* m_layer { nullptr };
    std::vector<View*> m_stops;
};

}
