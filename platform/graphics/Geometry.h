/*
 * Plain value types for two-dimensional geometry in doubles. Rect pairs a Point with a Size and
 * derives its edges on demand, so nothing cached can go stale. Absence is carried by the null
 * rectangle with its infinite origin: intersection returns it when there is no overlap, and
 * unionWith skips it because it counts as empty.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

struct Point {
    double x { 0 };
    double y { 0 };
    bool operator==(const Point&) const = default;
};

struct Size {
    double width { 0 };
    double height { 0 };
    bool operator==(const Size&) const = default;
    // A negative extent counts as empty and is not normalised by swapping edges.
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

struct EdgeInsets {
    double top { 0 };
    double left { 0 };
    double bottom { 0 };
    double right { 0 };
    bool operator==(const EdgeInsets&) const = default;
    bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(double x, double y, double width, double height) : origin { x, y }, size { width, height } { }
    constexpr Rect(Point o, Size s) : origin(o), size(s) { }

    // The null rectangle: "no rectangle", what views are created with before their first layout.
    static constexpr Rect null()
    {
        return Rect(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0, 0);
    }
    // One infinite coordinate of either sign is enough, so shifting a null rectangle by finite
    // amounts leaves it null.
    bool isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }
    bool isEmpty() const { return isNull() || size.isEmpty(); }

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }

    // Half-open: for x from 0 to 10, x = 0 is inside and x = 10 is not, so adjoining rectangles do
    // not both claim a shared edge.
    bool contains(Point p) const { return !isNull() && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const Rect& o) const
    {
        // Strict comparisons, so rectangles that merely touch do not intersect.
        return !isEmpty() && !o.isEmpty() && minX() < o.maxX() && o.minX() < maxX() && minY() < o.maxY() && o.minY() < maxY();
    }
    Rect intersection(const Rect& o) const
    {
        if (!intersects(o))
            return null();
        // For (0, 0, 10, 10) and (6, 4, 10, 10) the result is (6, 4, 4, 6).
        double x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
        return Rect(x0, y0, std::min(maxX(), o.maxX()) - x0, std::min(maxY(), o.maxY()) - y0);
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect unionWith(const Rect& o) const
    {
        if (o.isEmpty())
            return *this;
        if (isEmpty())
            return o;
        double x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        return Rect(x0, y0, std::max(maxX(), o.maxX()) - x0, std::max(maxY(), o.maxY()) - y0);
    }
    bool containsRect(const Rect& o) const
    {
        // The far edges may coincide here, unlike in contains, so a non-empty rectangle contains
        // itself.
        return !isEmpty() && !o.isEmpty() && o.minX() >= minX() && o.maxX() <= maxX() && o.minY() >= minY() && o.maxY() <= maxY();
    }
    Rect offsetBy(double dx, double dy) const { return Rect(origin.x + dx, origin.y + dy, size.width, size.height); }
    bool operator==(const Rect&) const = default;
};

}
