#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "preview/PreviewTheme.h"

namespace tintwright {

// A message balloon as the messaging app draws it: the body in the theme's style, a tail at the bottom
// corner on the sender's side, a shadow below, filled with the top-to-bottom gradient.
class BalloonShape {
public:
    enum class Side { Left, Right };

    // How far the tail reaches out of the body, and the shadow below it.
    static constexpr double tailReach = 6;
    static constexpr double shadowDrop = 2;

    // The body's rectangle; `side` is where the sender is.
    BalloonShape(ui::Rect body, Side side, BalloonStyle style, bool tail);

    void draw(ui::GraphicsContext& context, const BalloonColors& colors, double shadow) const;
    // The body with its tail and shadow: all the balloon covers.
    ui::Rect frame() const;
    const ui::Rect& body() const { return m_body; }

private:
    // Body and tail, moved down by dy.
    ui::Path path(double dy) const;
    // The classic style's thin dark edge, outside the balloon.
    void drawOutline(ui::GraphicsContext& context) const;

    ui::Rect m_body;
    Side m_side;
    BalloonStyle m_style;
    bool m_tail;
};

}
