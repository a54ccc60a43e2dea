/*
 * Allocates a pixel buffer with both sides clamped into range, and puts a bounds check before
 * single-pixel reads and writes.
 */
#include "runtime/display/BitmapData.h"

#include "runtime/core/Log.h"

#include <algorithm>
#include <string>

namespace runtime {

namespace {

int clampSide(int side) {
    if (side < 0 || side > BitmapData::maxSide) {
        Log::warn("BitmapData", "construct", "side " + std::to_string(side) + " clamped");
    }
    return std::clamp(side, 0, BitmapData::maxSide);
}

} // namespace

// The pixel count uses the clamped members, not the arguments, so width_ and height_ must stay
// declared before pixels_.
BitmapData::BitmapData(int width, int height, std::uint32_t fill)
    : width_(clampSide(width))
    , height_(clampSide(height))
    , pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

std::uint32_t BitmapData::pixel(int x, int y) const {
    // Rows follow one another: in a buffer 10 wide, (3, 2) is at 2 * 10 + 3 = 23.
    return inside(x, y) ? pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                  static_cast<std::size_t>(x)]
                        : 0;
}

void BitmapData::setPixel(int x, int y, std::uint32_t argb) {
    if (inside(x, y)) {
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = argb;
    }
}

void BitmapData::fill(std::uint32_t argb) {
    std::fill(pixels_.begin(), pixels_.end(), argb);
}

} // namespace runtime
