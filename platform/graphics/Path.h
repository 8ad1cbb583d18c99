#pragma once

#include "platform/graphics/Geometry.h"

#include <vector>

typedef struct _cairo cairo_t;

namespace ui {

// A shape to fill, stroke or clip to: pieces of lines, curves and arcs in user space, built once and
// drawn in whatever context, in that context's user space when drawn. Angles are in radians from the
// x axis, growing clockwise on screen (y points down).
class Path {
public:
    // Starts a new piece at the point.
    Path& moveTo(Point point);
    // A straight line from the current point.
    Path& lineTo(Point point);
    // A cubic Bézier curve from the current point through the two control points' pull to `end`.
    Path& curveTo(Point control1, Point control2, Point end);
    // The circle's arc from `startAngle` clockwise to `endAngle`. A line joins its start to the current
    // point when there is one; after newPiece() or at the start there is none.
    Path& arc(Point center, double radius, double startAngle, double endAngle);
    // Leaves the current piece open and drops the current point, so that the next arc starts a piece
    // of its own.
    Path& newPiece();
    // Closes the current piece with a line back to where it started.
    Path& close();

    // Closed pieces of their own. The rectangle runs clockwise from its top-left corner. The rounded
    // rectangle's radius is kept within half the shorter side (0: a plain rectangle); its outline runs
    // clockwise from the top-right corner's arc.
    Path& addRect(Rect rect);
    Path& addRoundedRect(Rect rect, double radius);
    Path& addCircle(Point center, double radius);

    bool isEmpty() const { return m_elements.empty(); }

private:
    friend class GraphicsContext;
    // Adds the pieces to the context's current path.
    void appendTo(cairo_t* cairo) const;

    enum class Kind { Move, Line, Curve, Arc, NewPiece, Close, Rect };
    struct Element {
        Kind kind;
        // Move, Line: points[0]. Curve: the two controls, then the end. Arc: the centre. Rect: origin,
        // then width and height.
        Point points[3];
        double radius { 0 };
        double startAngle { 0 };
        double endAngle { 0 };
    };
    std::vector<Element> m_elements;
};

}
