/*
 * Records a shape as a list of elements tied to no drawing context, then replays them in order
 * onto a Cairo path. The building methods only append and return the path itself, so calls chain
 * and their order gives the shape its meaning. The rounded rectangle and the circle are put
 * together from the simpler calls, and nothing reaches Cairo until appendTo runs.
 */
#include "platform/graphics/Path.h"

#include <algorithm>
#include <cairo.h>
#include <numbers>

namespace ui {

Path& Path::moveTo(Point point)
{
    m_elements.push_back({ Kind::Move, { point } });
    return *this;
}

Path& Path::lineTo(Point point)
{
    m_elements.push_back({ Kind::Line, { point } });
    return *this;
}

Path& Path::curveTo(Point control1, Point control2, Point end)
{
    m_elements.push_back({ Kind::Curve, { control1, control2, end } });
    return *this;
}

Path& Path::arc(Point center, double radius, double startAngle, double endAngle)
{
    m_elements.push_back({ Kind::Arc, { center }, radius, startAngle, endAngle });
    return *this;
}

Path& Path::newPiece()
{
    m_elements.push_back({ Kind::NewPiece, {} });
    return *this;
}

Path& Path::close()
{
    m_elements.push_back({ Kind::Close, {} });
    return *this;
}

Path& Path::addRect(Rect rect)
{
    m_elements.push_back({ Kind::Rect, { rect.origin, { rect.width(), rect.height() } } });
    return *this;
}

Path& Path::addRoundedRect(Rect rect, double radius)
{
    // A 100 x 20 rectangle with radius 15 gets min(100, 20) / 2 = 10, so each short side becomes a
    // half circle.
    double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    if (r <= 0)
        return addRect(rect);
    constexpr double pi = std::numbers::pi;
    newPiece();
    // No lines are added for the straight sides: Cairo joins each later arc to the one before with
    // a line from the current point.
    arc({ rect.maxX() - r, rect.minY() + r }, r, -pi / 2, 0);
    arc({ rect.maxX() - r, rect.maxY() - r }, r, 0, pi / 2);
    arc({ rect.minX() + r, rect.maxY() - r }, r, pi / 2, pi);
    arc({ rect.minX() + r, rect.minY() + r }, r, pi, 3 * pi / 2);
    return close();
}

Path& Path::addCircle(Point center, double radius)
{
    newPiece();
    return arc(center, radius, 0, 2 * std::numbers::pi);
}

void Path::appendTo(cairo_t* cairo) const
{
    // The context's current path is not cleared first, so whatever is already there becomes part
    // of the shape.
    for (const Element& element : m_elements) {
        const Point* p = element.points;
        switch (element.kind) {
        case Kind::Move:
            cairo_move_to(cairo, p[0].x, p[0].y);
            break;
        case Kind::Line:
            cairo_line_to(cairo, p[0].x, p[0].y);
            break;
        case Kind::Curve:
            cairo_curve_to(cairo, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            break;
        case Kind::Arc:
            cairo_arc(cairo, p[0].x, p[0].y, element.radius, element.startAngle, element.endAngle);
            break;
        case Kind::NewPiece:
            cairo_new_sub_path(cairo);
            break;
        case Kind::Close:
            cairo_close_path(cairo);
            break;
        case Kind::Rect:
            cairo_rectangle(cairo, p[0].x, p[0].y, p[1].x, p[1].y);
            break;
        }
    }
}

}
