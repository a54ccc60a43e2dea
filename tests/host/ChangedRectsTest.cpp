#include "host/ChangedRects.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace host {
namespace {

// A picture of 32-bit pixels of one colour, with room past each row as a
// window's surface may have.
struct Picture {
    Picture(int width, int height, std::uint32_t colour, int padding = 0)
        : width(width)
        , height(height)
        , stride(width + padding)
        , pixels(static_cast<std::size_t>(stride) * height, colour) {}

    PixelRows rows() { return {reinterpret_cast<std::uint8_t*>(pixels.data()), width, height, stride * 4}; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * stride + x]; }

    int width;
    int height;
    int stride;
    std::vector<std::uint32_t> pixels;
};

const std::vector<PixelRect> everywhere{{0, 0, 1000, 1000}};

TEST(ChangedRectsTest, OnlyTheTilesThatDifferAreCopiedAndNeighboursMerge) {
    Picture drawn(200, 100, 0xFF0000FF);
    Picture shown(200, 100, 0xFF0000FF, 8);
    EXPECT_TRUE(ChangedRects::copyChanged(drawn.rows(), shown.rows(), everywhere).empty())
        << "the same picture shows no change";

    drawn.at(70, 40) = 0xFFFF0000;  // second tile of the second row of tiles
    drawn.at(130, 40) = 0xFFFF0000; // the third tile, its neighbour
    drawn.at(199, 99) = 0xFF00FF00; // the last, cut-off tile
    const auto changed = ChangedRects::copyChanged(drawn.rows(), shown.rows(), everywhere);
    const std::vector<PixelRect> expected{{64, 32, 128, 32}, {192, 96, 8, 4}};
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(shown.at(70, 40), 0xFFFF0000u);
    EXPECT_EQ(shown.at(130, 40), 0xFFFF0000u);
    EXPECT_EQ(shown.at(199, 99), 0xFF00FF00u);
    EXPECT_TRUE(ChangedRects::copyChanged(drawn.rows(), shown.rows(), everywhere).empty())
        << "once copied, nothing differs";
}

TEST(ChangedRectsTest, PicturesOfOtherSizesShareTheirCorner) {
    Picture drawn(100, 50, 0xFF123456);
    Picture shown(40, 80, 0);
    EXPECT_EQ(ChangedRects::copyAll(drawn.rows(), shown.rows()), (PixelRect{0, 0, 40, 50}));
    EXPECT_EQ(shown.at(39, 49), 0xFF123456u);
    EXPECT_EQ(shown.at(0, 50), 0u);
    drawn.at(39, 0) = 1;
    drawn.at(99, 0) = 1; // outside the window
    EXPECT_EQ(ChangedRects::copyChanged(drawn.rows(), shown.rows(), everywhere),
              (std::vector<PixelRect>{{0, 0, 40, 32}}));
}

TEST(ChangedRectsTest, OnlyTilesMeetingTheDrawnRectanglesAreLookedAt) {
    Picture drawn(200, 100, 0xFF0000FF);
    Picture shown(200, 100, 0xFF0000FF);
    drawn.at(10, 10) = 0xFFFF0000;  // first tile, not drawn
    drawn.at(130, 70) = 0xFFFF0000; // in a tile the drawn rectangle meets at its corner
    const std::vector<PixelRect> within{{120, 60, 9, 5}, {0, 0, 0, 0}};
    EXPECT_EQ(ChangedRects::copyChanged(drawn.rows(), shown.rows(), within),
              (std::vector<PixelRect>{{128, 64, 64, 32}}));
    EXPECT_EQ(shown.at(10, 10), 0xFF0000FFu) << "what was not drawn is not copied";
    EXPECT_EQ(shown.at(130, 70), 0xFFFF0000u);
}

} // namespace
} // namespace host
