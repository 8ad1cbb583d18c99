#pragma once

#include "platform/graphics/Geometry.h"

#include <vector>

typedef struct _cairo cairo_t;

namespace ui {

class View;

// Draws a view tree back to front into a Cairo context whose user space is window points: per view its
// frame (as currently shown, animations included), alpha over the whole subtree, clipping, background,
// own content, hosted layers and subviews. Views outside what is drawn cost nothing. Each view keeps
// where its subtree was drawn, so that a later change can repaint that place.
class Renderer {
public:
    // Draws the whole tree. The context belongs to the caller; scale is pixels per point of its target.
    Renderer(cairo_t* cairo, double scale) : m_cairo(cairo), m_scale(scale) { }
    // Draws only what meets the damaged rectangles (window points), into a target that keeps the rest of
    // its picture from the frame before; the caller has clipped the context to those rectangles.
    Renderer(cairo_t* cairo, double scale, std::vector<Rect> damage)
        : m_cairo(cairo)
        , m_scale(scale)
        , m_damage(std::move(damage))
        , m_continuesPicture(true)
    {
    }

    void drawView(View& view);

private:
    // Draws the subtree of a view whose container's bounds origin lies at `containerOrigin` in window
    // points, inside `clip` (window points); returns where it drew.
    Rect drawTree(View& view, Point containerOrigin, Rect clip);
    bool isDrawn(Rect windowRect) const;

    cairo_t* m_cairo;
    double m_scale;
    std::vector<Rect> m_damage;
    bool m_continuesPicture { false };
};

}
