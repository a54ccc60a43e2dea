#pragma once

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Shape.h"

#include <cairo.h>

namespace render {

// Replays a shape's drawing commands into Cairo. Fills collect every path
// drawn since they began and are filled even-odd (so a shape drawn inside
// another of the same fill cuts a hole), then outlined with the line style.
class ShapePainter {
public:
    static void paint(cairo_t* cr, const runtime::Shape& shape, const runtime::ColorTransform& ct,
                      double alpha);
    // Adds the shape's outlines to the current path without drawing, for masks.
    static void appendPath(cairo_t* cr, const runtime::Shape& shape);
    static void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double rx,
                                 double ry);
    static cairo_pattern_t* gradientPattern(const runtime::GradientFill& fill,
                                            const runtime::ColorTransform& ct, double alpha);
};

} // namespace render
