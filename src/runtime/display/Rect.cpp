/*
 * Box arithmetic for bounds and hit tests, in which the empty flag, not a zero size, means no
 * content.
 */
#include "runtime/display/Rect.h"

#include <algorithm>

namespace runtime {

Rect Rect::of(double x, double y, double width, double height) {
    // Negative sizes (a rectangle drawn leftwards) are normalised.
    if (width < 0) {
        // The origin moves to the other edge: x 10 with width -4 becomes x 6 with width 4.
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    return Rect{x, y, width, height, false};
}

Rect Rect::around(Point a, Point b) {
    return of(a.x, a.y, b.x - a.x, b.y - a.y);
}

bool Rect::contains(Point p) const {
    // Edges count as inside, so a box of zero size still contains its own point.
    return !empty && p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom();
}

bool Rect::intersects(const Rect& other) const {
    if (empty || other.empty) {
        return false;
    }
    return x <= other.right() && other.x <= right() && y <= other.bottom() && other.y <= bottom();
}

Rect Rect::united(const Rect& other) const {
    // An empty box sits at 0, 0 by default; taking its numbers in would stretch the union to the
    // origin.
    if (empty) {
        return other;
    }
    if (other.empty) {
        return *this;
    }
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    return of(left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top);
}

Rect Rect::grown(double margin) const {
    if (empty) {
        return *this;
    }
    return of(x - margin, y - margin, width + 2 * margin, height + 2 * margin);
}

} // namespace runtime
