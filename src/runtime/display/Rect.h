#pragma once

#include "runtime/display/Point.h"

namespace runtime {

// An axis-aligned box. An empty box (no content) has no position and takes
// no part in unions or overlaps.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool empty = true;

    static Rect of(double x, double y, double width, double height);
    static Rect around(Point a, Point b);

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(Point p) const;
    bool intersects(const Rect& other) const;
    Rect united(const Rect& other) const;
    Rect grown(double margin) const;

    bool operator==(const Rect&) const = default;
};

} // namespace runtime
