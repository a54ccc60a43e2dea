/*
 * Copies a bitmap into a temporary Cairo image and paints it at the origin of the current
 * transform. surfaceOf runs each pixel through the colour transform and premultiplies it, and
 * paint draws the result inside a saved context and then releases it.
 */
#include "render/BitmapPainter.h"

#include <algorithm>
#include <cstring>

namespace render {

namespace {

std::uint32_t channel(std::uint32_t argb, int shift, double multiplier, double offset) {
    const double value = static_cast<double>((argb >> shift) & 0xFF) * multiplier + offset;
    // Clamping comes first, so adding a half before truncation rounds to nearest and still ends at
    // 255 at most.
    return static_cast<std::uint32_t>(std::clamp(value, 0.0, 255.0) + 0.5);
}

std::uint32_t premultiplied(std::uint32_t argb, const runtime::ColorTransform& ct) {
    const std::uint32_t a = channel(argb, 24, ct.alphaMultiplier, ct.alphaOffset);
    // Rounded c * a / 255: 200 at alpha 128 gives 25727 / 255, hence 100; no colour exceeds its
    // alpha, as the premultiplied format demands.
    const auto scaled = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scaled(channel(argb, 16, ct.redMultiplier, ct.redOffset)) << 16) |
           (scaled(channel(argb, 8, ct.greenMultiplier, ct.greenOffset)) << 8) |
           scaled(channel(argb, 0, ct.blueMultiplier, ct.blueOffset));
}

} // namespace

cairo_surface_t* BitmapPainter::surfaceOf(const runtime::BitmapData& data,
                                          const runtime::ColorTransform& ct) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, data.width(), data.height());
    cairo_surface_flush(surface);
    unsigned char* base = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < data.height(); ++y) {
        auto* row = base + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < data.width(); ++x) {
            const std::uint32_t pixel = premultiplied(data.pixel(x, y), ct);
            std::memcpy(row + x * 4, &pixel, sizeof pixel);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

void BitmapPainter::paint(cairo_t* cr, const runtime::Bitmap& bitmap, const runtime::ColorTransform& ct,
                          double alpha) {
    const auto& data = bitmap.data();
    if (!data || data->width() == 0 || data->height() == 0) {
        return;
    }
    cairo_surface_t* surface = surfaceOf(*data, ct);
    cairo_save(cr);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             bitmap.smoothing() ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, data->width(), data->height());
    // Smoothing would otherwise spread a faint rim past the pixel rectangle when the bitmap is
    // enlarged.
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    // Releases the reference surfaceOf handed over; the restore has already put the caller's
    // source back.
    cairo_surface_destroy(surface);
}

} // namespace render
