#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/ColorTransform.h"

#include <cairo.h>

namespace render {

// Draws a bitmap's pixels at its origin, colour transform applied per pixel
// (the only node kind whose colours cannot be transformed before drawing).
class BitmapPainter {
public:
    static void paint(cairo_t* cr, const runtime::Bitmap& bitmap, const runtime::ColorTransform& ct,
                      double alpha);
    // A premultiplied Cairo surface of the pixels; the caller destroys it.
    static cairo_surface_t* surfaceOf(const runtime::BitmapData& data, const runtime::ColorTransform& ct);
};

} // namespace render
