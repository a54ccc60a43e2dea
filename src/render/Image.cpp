/*
 * Owns a Cairo image surface and gives direct access to its pixels. Cairo and plain memory access
 * share the same bytes, so reads flush first and writes are followed by markDirty, as clear does.
 * Once drawing is over, finish scans the pixels and, if all are opaque, lays a second surface over
 * the same memory for compositing. That view borrows the first surface's bytes, so the two move
 * together and the view is destroyed first.
 */
#include "render/Image.h"

#include "runtime/core/Log.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace render {

// Sizes below 1 are raised to 1. The surface is created from the clamped members, which are
// declared, and so initialised, before it.
Image::Image(int width, int height)
    : width_(std::max(width, 1))
    , height_(std::max(height, 1))
    , surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)) {}

Image::~Image() {
    if (opaqueView_ != nullptr) {
        cairo_surface_destroy(opaqueView_);
    }
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
}

// The source is left with null surfaces, so its destructor releases nothing; its width and height
// stay as they were.
Image::Image(Image&& other) noexcept
    : width_(other.width_)
    , height_(other.height_)
    , surface_(std::exchange(other.surface_, nullptr))
    , opaqueView_(std::exchange(other.opaqueView_, nullptr)) {}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        if (opaqueView_ != nullptr) {
            cairo_surface_destroy(opaqueView_);
        }
        if (surface_ != nullptr) {
            cairo_surface_destroy(surface_);
        }
        width_ = other.width_;
        height_ = other.height_;
        surface_ = std::exchange(other.surface_, nullptr);
        opaqueView_ = std::exchange(other.opaqueView_, nullptr);
    }
    return *this;
}

int Image::stride() const {
    return cairo_image_surface_get_stride(surface_);
}

std::uint8_t* Image::data() const {
    return cairo_image_surface_get_data(surface_);
}

void Image::flush() const {
    cairo_surface_flush(surface_);
}

void Image::markDirty() const {
    cairo_surface_mark_dirty(surface_);
}

void Image::clear() {
    flush();
    std::memset(data(), 0, static_cast<std::size_t>(stride()) * static_cast<std::size_t>(height_));
    markDirty();
}

Rgba Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    flush();
    std::uint32_t argb = 0;
    std::memcpy(&argb, data() + y * stride() + x * 4, sizeof argb);
    const auto a = static_cast<std::uint8_t>(argb >> 24);
    // Transparent pixels hold no colour to recover, and the division below needs a nonzero alpha.
    if (a == 0) {
        return {};
    }
    // Adding a / 2 rounds to nearest: 64 under alpha 128 gives (16320 + 64) / 128 = 128.
    const auto unpremultiply = [a](std::uint32_t channel) {
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channel * 255 + a / 2) / a));
    };
    return {unpremultiply((argb >> 16) & 0xFF), unpremultiply((argb >> 8) & 0xFF), unpremultiply(argb & 0xFF),
            a};
}

void Image::finish() {
    if (opaqueView_ != nullptr) {
        return;
    }
    flush();
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = data() + static_cast<std::ptrdiff_t>(y) * stride();
        for (int x = 0; x < width_; ++x) {
            std::uint32_t argb = 0;
            std::memcpy(&argb, row + x * 4, sizeof argb);
            // One pixel short of full alpha settles it: no view is made and compositing goes on
            // through surface_.
            if ((argb >> 24) != 0xFF) {
                return;
            }
        }
    }
    // Same pixels, same rows: the opaque format only ignores the alpha byte.
    opaqueView_ = cairo_image_surface_create_for_data(data(), CAIRO_FORMAT_RGB24, width_, height_, stride());
}

bool Image::writePng(const std::string& path) const {
    const auto status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        runtime::Log::error("Image", "writePng", path + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

} // namespace render
