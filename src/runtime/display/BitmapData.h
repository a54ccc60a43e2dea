#pragma once

#include <cstdint>
#include <vector>

namespace runtime {

// An ARGB32 pixel buffer (0xAARRGGBB, not premultiplied), row by row.
class BitmapData {
public:
    // Sizes are kept within 0..maxSide; a bad size is logged and clamped.
    BitmapData(int width, int height, std::uint32_t fill = 0);
    static constexpr int maxSide = 8192;

    int width() const { return width_; }
    int height() const { return height_; }
    // Outside the buffer reads 0 and writes nothing.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);
    void fill(std::uint32_t argb);
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace runtime
