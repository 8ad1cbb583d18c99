#pragma once

typedef struct _cairo cairo_t;

namespace ui {

class View;

// Draws a view tree back to front into a Cairo context whose user space is window points: per view its
// frame (as currently shown, animations included), alpha over the whole subtree, clipping, background,
// own content, hosted layers and subviews. Views outside the current clip cost nothing.
class Renderer {
public:
    // The context belongs to the caller; scale is pixels per point of its target surface.
    Renderer(cairo_t* cairo, double scale) : m_cairo(cairo), m_scale(scale) { }

    void drawView(View& view);

private:
    void drawTree(View& view);

    cairo_t* m_cairo;
    double m_scale;
};

}
