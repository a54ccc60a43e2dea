/*
 * Brings one pixel buffer up to date with another and reports the rectangles that were copied.
 * copyChanged marks the tiles that meet the given rectangles, compares those tiles in both
 * buffers, copies the ones that differ and joins neighbours. The comparison relies on shown still
 * holding what earlier calls left there. copyAll skips the comparison and copies the common area.
 */
#include "host/ChangedRects.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

constexpr int bytesPerPixel = 4;

const std::uint8_t* rowOf(const PixelRows& rows, int x, int y) {
    // The stride counts bytes. Widening before multiplying keeps large offsets from overflowing
    // int.
    return rows.data + static_cast<std::ptrdiff_t>(y) * rows.stride +
           static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
}

std::uint8_t* rowOf(PixelRows& rows, int x, int y) {
    return rows.data + static_cast<std::ptrdiff_t>(y) * rows.stride +
           static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
}

bool differs(const PixelRows& drawn, const PixelRows& shown, const PixelRect& tile) {
    const auto bytes = static_cast<std::size_t>(tile.width) * bytesPerPixel;
    for (int y = tile.y; y < tile.y + tile.height; ++y) {
        if (std::memcmp(rowOf(drawn, tile.x, y), rowOf(shown, tile.x, y), bytes) != 0) {
            return true;
        }
    }
    return false;
}

// shown is a copy of the descriptor, not of the pixels: being non-const, it selects the writable
// rowOf while still pointing at the caller's buffer. memcpy needs the two buffers not to overlap.
void copy(const PixelRows& drawn, PixelRows shown, const PixelRect& rect) {
    const auto bytes = static_cast<std::size_t>(rect.width) * bytesPerPixel;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        std::memcpy(rowOf(shown, rect.x, y), rowOf(drawn, rect.x, y), bytes);
    }
}

// Which tiles of a grid columns wide and rows high meet one of the rectangles.
std::vector<bool> tilesMeeting(const std::vector<PixelRect>& within, int columns, int rows) {
    std::vector<bool> meets(static_cast<std::size_t>(columns) * rows, false);
    for (const auto& rect : within) {
        const int firstColumn = std::max(0, rect.x / ChangedRects::tileWidth);
        const int firstRow = std::max(0, rect.y / ChangedRects::tileHeight);
        // The last pixel covered is at x + width - 1. Were tiles 64 wide, a rectangle from 0 of
        // width 64 would end in column 63 / 64 = 0; without the -1 it would mark column 1 too.
        const int lastColumn = std::min(columns - 1, (rect.x + rect.width - 1) / ChangedRects::tileWidth);
        const int lastRow = std::min(rows - 1, (rect.y + rect.height - 1) / ChangedRects::tileHeight);
        // The width test is needed because an empty rectangle inside a tile has equal first and
        // last columns, and would mark it.
        for (int row = firstRow; rect.width > 0 && row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                meets[static_cast<std::size_t>(row) * columns + column] = true;
            }
        }
    }
    return meets;
}

} // namespace

std::vector<PixelRect> ChangedRects::copyChanged(const PixelRows& drawn, const PixelRows& shown,
                                                 const std::vector<PixelRect>& within) {
    const int width = std::min(drawn.width, shown.width);
    const int height = std::min(drawn.height, shown.height);
    // Rounds up so that a partial tile at the edge counts: with tiles 64 wide, a width of 130
    // gives 193 / 64 = 3 columns.
    const int columns = (width + tileWidth - 1) / tileWidth;
    const int rows = (height + tileHeight - 1) / tileHeight;
    const std::vector<bool> looked = tilesMeeting(within, columns, rows);
    std::vector<PixelRect> changed;
    for (int top = 0; top < height; top += tileHeight) {
        const int tileRows = std::min(tileHeight, height - top);
        for (int left = 0; left < width; left += tileWidth) {
            // Tiles at the right and bottom edges are cut to the common size, so neither buffer is
            // read past its end.
            const PixelRect tile{left, top, std::min(tileWidth, width - left), tileRows};
            const auto at = static_cast<std::size_t>(top / tileHeight) * columns + left / tileWidth;
            // A tile outside the given rectangles is skipped even if it differs, and stays stale
            // until a later call covers it. An empty list therefore copies nothing.
            if (!looked[at] || !differs(drawn, shown, tile)) {
                continue;
            }
            copy(drawn, shown, tile);
            // A run of changed tiles in one row of tiles is one rectangle.
            if (!changed.empty() && changed.back().y == top &&
                changed.back().x + changed.back().width == left) {
                // Tiles of one row share y and height, so widening is enough. With tiles 64 wide,
                // changes at 0, 64 and 192 give one rectangle of width 128 and another at 192.
                changed.back().width += tile.width;
            } else {
                changed.push_back(tile);
            }
        }
    }
    return changed;
}

PixelRect ChangedRects::copyAll(const PixelRows& drawn, const PixelRows& shown) {
    const PixelRect all{0, 0, std::min(drawn.width, shown.width), std::min(drawn.height, shown.height)};
    // A negative width would turn into a huge byte count in copy. The rectangle is returned even
    // when nothing was copied.
    if (all.width > 0 && all.height > 0) {
        copy(drawn, shown, all);
    }
    return all;
}

} // namespace host
