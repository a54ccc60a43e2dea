#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>

namespace render {

// One colour in straight (not premultiplied) form, each channel 0..255.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    bool operator==(const Rgba&) const = default;
};

// An ARGB32 Cairo image surface that owns its pixels. Cairo keeps them
// premultiplied; pixel() undoes that so tests can speak in plain colours.
class Image {
public:
    Image(int width, int height);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const;
    cairo_surface_t* surface() const { return surface_; }
    // Raw premultiplied pixels, rows of stride() bytes; call flush() before
    // and markDirty() after touching them outside Cairo.
    std::uint8_t* data() const;
    void flush() const;
    void markDirty() const;

    void clear();
    Rgba pixel(int x, int y) const;

    // For a finished layer: when no pixel lets anything through, it is
    // composited through an opaque view of the same pixels, which the
    // compositor copies instead of blending. Drawing into it again is not
    // allowed after.
    void finish();
    cairo_surface_t* compositeSurface() const { return opaqueView_ != nullptr ? opaqueView_ : surface_; }
    // Writes a PNG; a failure is logged and reported, the image is unchanged.
    bool writePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_surface_t* opaqueView_ = nullptr;
};

} // namespace render
