#pragma once

#include <cstdint>
#include <vector>

namespace host {

// One rectangle of pixels, in the picture's own coordinates.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// A picture of 32-bit pixels in memory: its first row and the bytes from
// one row to the next.
struct PixelRows {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Brings a shown picture up to date with a newly drawn one, tile by tile:
// only the tiles whose pixels differ are copied, and their rectangles
// (neighbours in a row of tiles merged) are what the window must update.
// Both pictures hold 32-bit pixels of one layout; the part they share is
// compared (a window a moment out of step with the stage shows its corner).
class ChangedRects {
public:
    static constexpr int tileWidth = 64;
    static constexpr int tileHeight = 32;

    // Only the tiles that meet one of the rectangles drawn are looked at.
    static std::vector<PixelRect> copyChanged(const PixelRows& drawn, const PixelRows& shown,
                                              const std::vector<PixelRect>& within);
    // Copies all of the shared part, for a picture the window lost or never had.
    static PixelRect copyAll(const PixelRows& drawn, const PixelRows& shown);
};

} // namespace host
