/*
 * Builds small stages, draws them in memory and compares single pixels or whole pictures with what
 * blending and geometry predict. The first tests call at(), which redraws the stage on each use.
 * Later ones call drawIfChanged() and read counters of frames, nodes and kept layers, to show that
 * work is saved without the picture going stale. Where no simple number can be predicted, a fresh
 * Renderer that has kept nothing draws the same stage as the reference. Text is judged by counting
 * dark pixels.
 */
#include "render/Renderer.h"

#include "render/LayerCache.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace render {
namespace {

using runtime::Container;
using runtime::Shape;

// The rectangle lies in the shape's own coordinates, and the node itself stays at 0,0. A test that
// moves, turns or mirrors the shape therefore does so about the stage's corner unless it sets a
// position.
std::shared_ptr<Shape> box(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto shape = std::make_shared<Shape>();
    shape->beginFill(rgb, alpha);
    shape->drawRect(x, y, w, h);
    shape->endFill();
    return shape;
}

// Channels within a small tolerance: anti-aliasing and rounding differ by a step or two.
::testing::AssertionResult near(Rgba actual, Rgba expected, int tolerance = 3) {
    // Channels are converted to int before the subtraction, so a difference below zero does not
    // wrap round.
    const auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
               << int(actual.a) << ") want (" << int(expected.r) << "," << int(expected.g) << ","
               << int(expected.b) << "," << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

constexpr Rgba white{255, 255, 255, 255};
constexpr Rgba red{255, 0, 0, 255};
constexpr Rgba blue{0, 0, 255, 255};

class RendererTest : public ::testing::Test {
protected:
    // Draws a full frame before reading, so each call counts as a frame for the layer cache and
    // moves the renderer's counters. Tests that watch those counters read renderer.image()
    // directly where another frame would disturb them.
    Rgba at(int x, int y) {
        renderer.draw(*stage);
        return renderer.image().pixel(x, y);
    }

    // Held by pointer so that a test can put a fresh or larger stage in its place while keeping
    // the same renderer.
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(100, 100);
    Renderer renderer{100, 100};
};

TEST_F(RendererTest, LinearGradientRunsFromFirstToLastStopAcrossItsBox) {
    auto shape = std::make_shared<Shape>();
    shape->beginGradientFill(runtime::GradientType::Linear, {{0xFF0000, 1, 0}, {0x0000FF, 1, 255}},
                             runtime::GradientBox{100, 100, 0, 0, 0});
    shape->drawRect(0, 0, 100, 100);
    shape->endFill();
    stage->addChild(shape);
    // Pixels are sampled at their centres, so column 0 lies half a pixel into the gradient: 0.5 /
    // 100 * 255 is about one step away from pure red. The wider tolerance allows for that.
    EXPECT_TRUE(near(at(0, 50), red, 6));
    EXPECT_TRUE(near(at(99, 50), blue, 6));
    const Rgba middle = at(50, 50);
    EXPECT_TRUE(near(middle, {128, 0, 127, 255}, 6));
}

// The third number of the box is its rotation in radians. A quarter turn points the left-to-right
// axis downwards, so the first stop lies along the top edge.
TEST_F(RendererTest, GradientBoxTurnedAQuarterRunsTopToBottom) {
    auto shape = std::make_shared<Shape>();
    shape->beginGradientFill(runtime::GradientType::Linear, {{0xFF0000, 1, 0}, {0x0000FF, 1, 255}},
                             runtime::GradientBox{100, 100, 3.14159265358979 / 2, 0, 0});
    shape->drawRect(0, 0, 100, 100);
    shape->endFill();
    stage->addChild(shape);
    EXPECT_TRUE(near(at(50, 0), red, 6));
    EXPECT_TRUE(near(at(50, 99), blue, 6));
}

TEST_F(RendererTest, RadialGradientRunsFromCentreToRim) {
    auto shape = std::make_shared<Shape>();
    shape->beginGradientFill(runtime::GradientType::Radial, {{0xFF0000, 1, 0}, {0x0000FF, 1, 255}},
                             runtime::GradientBox{100, 100, 0, 0, 0});
    shape->drawRect(0, 0, 100, 100);
    shape->endFill();
    stage->addChild(shape);
    // The rim is 50 pixels from the centre and the corner about 70, so the corner lies outside the
    // circle and shows whether the last colour goes on past it.
    EXPECT_TRUE(near(at(50, 50), red, 8));
    EXPECT_TRUE(near(at(0, 0), blue, 6)) << "beyond the rim the last stop holds";
}

TEST_F(RendererTest, NodeAlphaBlendsWithWhatLiesBeneath) {
    stage->addChild(box(0, 0, 50, 50, 0xFF0000));
    stage->children().back()->setAlpha(0.5);
    // Half red over the white stage: red stays 255, while green and blue come to 0 * 0.5 + 255 *
    // 0.5, rounded to 128.
    EXPECT_TRUE(near(at(25, 25), {255, 128, 128, 255}));
}

// The group must be flattened before its alpha applies. At 40,40 the opaque blue covers the red,
// and half of it over white gives 128,128,255. Fading each child by itself would let the red
// through and give about 128,64,191.
TEST_F(RendererTest, GroupAlphaFadesOverlappingChildrenAsOnePicture) {
    auto group = std::make_shared<Container>();
    group->addChild(box(0, 0, 60, 60, 0xFF0000));
    group->addChild(box(20, 20, 60, 60, 0x0000FF));
    group->setAlpha(0.5);
    stage->addChild(group);
    // Where they overlap only the top child shows through, never the red below it.
    EXPECT_TRUE(near(at(40, 40), {128, 128, 255, 255}));
    EXPECT_TRUE(near(at(10, 10), {255, 128, 128, 255}));
}

TEST_F(RendererTest, HiddenNodesAndTheirChildrenDrawNothing) {
    auto group = std::make_shared<Container>();
    group->addChild(box(0, 0, 50, 50, 0xFF0000));
    stage->addChild(group);
    auto hidden = box(50, 50, 50, 50, 0x0000FF);
    hidden->setVisible(false);
    stage->addChild(hidden);
    group->setVisible(false);
    EXPECT_EQ(at(25, 25), white);
    EXPECT_EQ(at(75, 75), white);
}

// The mask is green so that drawing it by mistake would show at 20,20. It covers 10 to 30 both
// ways, which leaves 50,50 and 5,5 inside the content but outside the mask.
TEST_F(RendererTest, MaskShowsOnlyItsDrawnAreaAndIsNotDrawnItself) {
    auto content = box(0, 0, 80, 80, 0xFF0000);
    auto mask = box(10, 10, 20, 20, 0x00FF00);
    stage->addChild(content);
    stage->addChild(mask);
    content->setMask(mask);
    EXPECT_TRUE(near(at(20, 20), red));
    EXPECT_EQ(at(50, 50), white);
    EXPECT_EQ(at(5, 5), white);
}

TEST_F(RendererTest, MaskMovesWithItsOwnPlacement) {
    auto content = box(0, 0, 80, 80, 0xFF0000);
    auto mask = box(0, 0, 20, 20, 0x00FF00);
    // The mask's drawing starts at its own origin, so its position alone puts the opening at 40 to
    // 60. Were the position ignored, 10,10 would be red.
    mask->setPosition(40, 40);
    stage->addChild(content);
    stage->addChild(mask);
    content->setMask(mask);
    EXPECT_EQ(at(10, 10), white);
    EXPECT_TRUE(near(at(50, 50), red));
}

TEST_F(RendererTest, SolidTintPaintsTheNodeInOneColourKeepingAlpha) {
    auto shape = box(0, 0, 50, 50, 0xFF0000);
    shape->setTint(0x0000FF, 1);
    stage->addChild(shape);
    auto faint = box(50, 0, 50, 50, 0xFF0000, 0.5);
    faint->setTint(0x0000FF, 1);
    stage->addChild(faint);
    EXPECT_TRUE(near(at(25, 25), blue));
    // The tint replaces the colour and leaves the fill's alpha of 0.5, so blue mixes evenly with
    // the white stage.
    EXPECT_TRUE(near(at(75, 25), {128, 128, 255, 255}));
}

TEST_F(RendererTest, ParentTintReachesChildren) {
    auto group = std::make_shared<Container>();
    group->addChild(box(0, 0, 50, 50, 0xFF0000));
    group->setTint(0x00FF00, 0.5);
    stage->addChild(group);
    // Half of the child's red and half of the group's green: 255 * 0.5 rounds to 128 in each of
    // the two channels.
    EXPECT_TRUE(near(at(25, 25), {128, 128, 0, 255}));
}

// With a scale of -1 the points 0 to 10 become 0 to -10, and x = 50 moves them to 40 to 50. That
// is why 45 is red and 55, where the unmirrored box would be, is white.
TEST_F(RendererTest, NegativeScaleMirrorsAcrossTheOrigin) {
    auto shape = box(0, 0, 10, 100, 0xFF0000);
    shape->setX(50);
    shape->setScaleX(-1);
    stage->addChild(shape);
    EXPECT_TRUE(near(at(45, 50), red));
    EXPECT_EQ(at(55, 50), white);
}

TEST_F(RendererTest, NodeScaledToNothingHidesItselfOnly) {
    auto flat = box(0, 0, 50, 50, 0x0000FF);
    flat->setScaleX(0);
    stage->addChild(flat);
    // Added after the flat box, so it also shows that a node with no width does not stop its later
    // siblings from drawing.
    stage->addChild(box(50, 50, 50, 50, 0xFF0000));
    EXPECT_EQ(at(0, 25), white);
    EXPECT_TRUE(near(at(75, 75), red));
}

// With y pointing down, 90 degrees sends x,y to -y,x. The 40 by 10 box then covers 40 to 50 across
// and 50 to 90 down, which holds 45,70. The other point, 70,55, is where it would lie unturned.
TEST_F(RendererTest, RotationTurnsClockwiseOnScreen) {
    auto shape = box(0, 0, 40, 10, 0xFF0000);
    shape->setPosition(50, 50);
    shape->setRotation(90);
    stage->addChild(shape);
    EXPECT_TRUE(near(at(45, 70), red));
    EXPECT_EQ(at(70, 55), white);
}

TEST_F(RendererTest, GreyColourMatrixRemovesColour) {
    auto shape = box(0, 0, 50, 50, 0xFF0000);
    shape->setFilters({runtime::ColorMatrixFilter::saturationBrightness(0, 1)});
    stage->addChild(shape);
    const Rgba grey = at(25, 25);
    // The channels are compared with each other, since the exact grey depends on the weights in
    // the matrix. The lower bound rules out a filter that merely turns the shape black.
    EXPECT_NEAR(grey.r, grey.g, 2);
    EXPECT_NEAR(grey.g, grey.b, 2);
    EXPECT_GT(grey.r, 20);
}

TEST_F(RendererTest, BevelLightsTheEdgeFacingTheLightAndDarkensTheOther) {
    auto shape = box(20, 20, 60, 60, 0x808080);
    runtime::BevelFilter bevel;
    bevel.distance = 4;
    bevel.blurX = bevel.blurY = 6;
    shape->setFilters({bevel});
    stage->addChild(shape);
    // The box runs from 20 to 80, so 22 and 77 lie just inside its left and right edges, while 50
    // is too far in for a distance of 4 and a blur of 6 to reach.
    const Rgba lit = at(22, 50);
    const Rgba shaded = at(77, 50);
    const Rgba centre = at(50, 50);
    EXPECT_GT(lit.r, centre.r + 20);
    EXPECT_LT(shaded.r + 20, centre.r);
    EXPECT_TRUE(near(centre, {128, 128, 128, 255}));
    EXPECT_EQ(at(10, 50), white) << "an inner bevel stays inside the shape";
}

TEST_F(RendererTest, GlowColoursTheSurroundingsOnly) {
    auto shape = box(40, 40, 20, 20, 0x0000FF);
    runtime::GlowFilter glow;
    glow.color = 0x00FF00;
    glow.blurX = glow.blurY = 12;
    glow.strength = 2;
    shape->setFilters({glow});
    stage->addChild(shape);
    // Three pixels outside the left edge of the box. A green glow over white lowers the red
    // channel, so the gap between green and red measures how strong the glow is.
    const Rgba halo = at(37, 50);
    EXPECT_GT(halo.g, halo.r + 30);
    EXPECT_TRUE(near(at(50, 50), blue));
    EXPECT_EQ(at(5, 5), white);
}

// A filtered layer is kept between frames; it must never show a stale picture.
TEST_F(RendererTest, KeptFilteredLayerFollowsEveryChangeInItsSubtree) {
    auto piece = std::make_shared<Container>();
    auto face = box(0, 0, 30, 30, 0xFF0000);
    piece->addChild(face);
    runtime::BevelFilter bevel;
    bevel.distance = 2;
    bevel.blurX = bevel.blurY = 2;
    piece->setFilters({bevel});
    piece->setPosition(10, 10);
    stage->addChild(piece);
    EXPECT_TRUE(near(at(25, 25), red));
    EXPECT_EQ(renderer.cachedLayers(), 1u);

    // Same number of commands, another colour.
    face->clear();
    face->beginFill(0x0000FF);
    face->drawRect(0, 0, 30, 30);
    face->endFill();
    EXPECT_TRUE(near(at(25, 25), blue));

    // A whole-pixel move may reuse the raster, but the picture must still follow: the piece now
    // covers 50 to 80, and its old place has to be cleared.
    piece->setX(50);
    EXPECT_TRUE(near(at(65, 25), blue));
    EXPECT_EQ(at(15, 25), white);

    // Moves the piece to a fraction of a pixel and recolours its child in the same frame, so
    // neither change may hide the other.
    piece->setX(50.5);
    face->setTint(0x00FF00, 1);
    EXPECT_TRUE(near(at(65, 25), {0, 255, 0, 255}));

    stage->removeChild(piece);
    // Each call to at() draws one frame without the piece. Only after idleFrames such frames may
    // its layer be expected to be gone.
    for (std::uint64_t frame = 0; frame < LayerCache::idleFrames; ++frame) {
        at(0, 0);
    }
    EXPECT_EQ(renderer.cachedLayers(), 0u) << "layers no longer drawn are let go";
}

// A bevelled face in a tinted piece, the face's own colour under the tint.
std::shared_ptr<Container> bevelledPiece(std::uint32_t faceRgb) {
    auto piece = std::make_shared<Container>();
    auto face = std::make_shared<Container>();
    face->addChild(box(0, 0, 30, 30, faceRgb));
    runtime::BevelFilter bevel;
    bevel.distance = 2;
    bevel.blurX = bevel.blurY = 2;
    // The filter sits on the face and not on the piece, so a tint or position set on the piece
    // lies outside the filtered layer and need not make a new one.
    face->setFilters({bevel});
    piece->addChild(face);
    return piece;
}

TEST_F(RendererTest, PiecesThatLookTheSameShareOneKeptLayerAndATintColoursItWhole) {
    auto left = bevelledPiece(0xFF0000);
    auto right = bevelledPiece(0xFF0000);
    left->setPosition(10, 10);
    right->setPosition(50, 10);
    stage->addChild(left);
    stage->addChild(right);
    const Rgba untinted = at(25, 25);
    EXPECT_TRUE(near(untinted, red));
    EXPECT_EQ(renderer.cachedLayers(), 1u) << "one raster for both faces";

    // The right piece alone is tinted. The left one must keep the very same pixel, since a tint
    // burnt into the shared raster would colour both.
    right->setTint(0x0000FF, 1);
    EXPECT_TRUE(near(at(65, 25), blue));
    EXPECT_EQ(at(25, 25), untinted);
    // The lit and shaded edges are tinted with the face: nothing of the red stays.
    for (const int x : {51, 52, 78, 79}) {
        // Read from the frame that at() drew just above. The right piece spans 50 to 80, so these
        // columns lie in its bevelled rims.
        const Rgba edge = renderer.image().pixel(x, 25);
        EXPECT_EQ(edge.r, 0) << x;
        EXPECT_EQ(edge.g, 0) << x;
    }
    // The counter runs on from frame to frame, so the work of the next frame is the difference
    // from this value.
    const auto nodes = renderer.nodesDrawn();
    right->setTint(0x0000FF, 0.5);
    EXPECT_TRUE(near(at(65, 25), {128, 0, 128, 255}, 6));
    EXPECT_LE(renderer.nodesDrawn(), nodes + 1)
        << "only the piece itself: its face is the kept layer, recoloured";
}

TEST_F(RendererTest, AGroupThatRestsIsCompositedFromOneLayerAsItWasDrawn) {
    struct Case {
        const char* what;
        double alpha; // of the group's two overlapping boxes
        double side;  // of each box
    };
    // Half-transparent overlaps at a fractional place, and an opaque group
    // wider than the stage, whose layer is copied rather than blended.
    for (const Case& c : {Case{"overlapping halves", 0.5, 40}, Case{"opaque backdrop", 1, 140}}) {
        SCOPED_TRACE(c.what);
        auto group = std::make_shared<Container>();
        group->addChild(box(-20, -20, c.side, c.side, 0xFF0000, c.alpha));
        group->addChild(box(20, 20, c.side, c.side, 0x0000FF, c.alpha));
        group->setPosition(10.25, 10.5);
        stage->addChild(group);
        renderer.draw(*stage);
        const Image& image = renderer.image();
        // The first frame is the reference, with the group's shapes drawn straight to the picture.
        // Every third pixel each way gives 34 * 34 = 1156 samples.
        std::vector<Rgba> direct;
        for (int y = 0; y < 100; y += 3) {
            for (int x = 0; x < 100; x += 3) {
                direct.push_back(image.pixel(x, y));
            }
        }
        // Gives the group a few unchanged frames in which to be put into a layer, so the counter
        // read next can be expected to stand still.
        for (int frame = 0; frame < 3; ++frame) {
            renderer.draw(*stage);
        }
        const auto nodes = renderer.nodesDrawn();
        renderer.draw(*stage);
        EXPECT_EQ(renderer.nodesDrawn(), nodes) << "the resting group drew none of its shapes again";
        std::size_t i = 0;
        for (int y = 0; y < 100; y += 3) {
            for (int x = 0; x < 100; x += 3) {
                EXPECT_TRUE(near(image.pixel(x, y), direct[i++], 1)) << x << "," << y;
            }
        }
        // The second box moves to 70.25 across, clear of the first in the half-transparent case.
        // So 80,45 is blue over plain white there, and opaque blue in the other case.
        group->childAt(1)->setX(40);
        EXPECT_TRUE(near(at(80, 45), c.alpha < 1 ? Rgba{128, 128, 255, 255} : blue, 3))
            << "a change inside shows at once";
        // The stage is shared by both cases, so the group has to go before the next one is drawn.
        stage->removeChild(group);
    }
}

TEST_F(RendererTest, BitmapPixelsAreDrawnAtTheNodesPlace) {
    // Bitmap colours carry alpha in the top byte, unlike the fills above: 0xFF00FF00 is opaque
    // green. The one red pixel in the corner shows where the bitmap's origin lands.
    auto data = std::make_shared<runtime::BitmapData>(10, 10, 0xFF00FF00);
    data->setPixel(0, 0, 0xFFFF0000);
    auto bitmap = std::make_shared<runtime::Bitmap>(data);
    bitmap->setPosition(30, 30);
    stage->addChild(bitmap);
    EXPECT_TRUE(near(at(30, 30), red));
    EXPECT_TRUE(near(at(35, 35), {0, 255, 0, 255}));
    EXPECT_EQ(at(45, 45), white);
    bitmap->setTint(0x0000FF, 1);
    EXPECT_TRUE(near(at(35, 35), blue)) << "a bitmap takes its colour transform per pixel";
}

TEST_F(RendererTest, UnchangedStageDrawsNothingUntilANodeChanges) {
    auto shape = box(0, 0, 10, 10, 0xFF0000);
    stage->addChild(shape);
    EXPECT_TRUE(renderer.drawIfChanged(*stage));
    const auto frames = renderer.framesDrawn();
    const auto nodes = renderer.nodesDrawn();
    // Asked twice, so that a check which itself marks the stage as changed would be caught by the
    // second call.
    EXPECT_FALSE(renderer.drawIfChanged(*stage));
    EXPECT_FALSE(renderer.drawIfChanged(*stage));
    EXPECT_EQ(renderer.framesDrawn(), frames);
    EXPECT_EQ(renderer.nodesDrawn(), nodes);
    shape->setX(50);
    EXPECT_TRUE(renderer.drawIfChanged(*stage));
    EXPECT_TRUE(near(renderer.image().pixel(55, 5), red));
}

// A clip of two frames, each placing a square of its own colour.
std::shared_ptr<runtime::Clip> blinkingClip() {
    auto timeline = std::make_shared<runtime::Timeline>();
    // Each instance is given as a function that makes its node, so clips built from this helper do
    // not share their boxes.
    timeline->instances = {{"on", [] { return box(0, 0, 10, 10, 0xFF0000); }},
                           {"off", [] { return box(0, 0, 10, 10, 0x0000FF); }}};
    // The number in each frame picks an instance by its place in the list above: 0 is the red box,
    // 1 the blue one.
    timeline->frames = {{{{0, {}}}, false, ""}, {{{1, {}}}, false, ""}};
    return std::make_shared<runtime::Clip>(timeline);
}

TEST_F(RendererTest, ChangesInAHiddenSubtreeDrawNothingAndShowingItDrawsOnce) {
    for (const bool byAlpha : {false, true}) {
        SCOPED_TRACE(byAlpha ? "faded to nothing" : "hidden");
        // A new stage for each way of hiding, so nothing of the first round is left. The renderer
        // stays, and must notice that it is given another stage.
        stage = std::make_shared<runtime::Stage>(100, 100);
        auto panel = std::make_shared<Container>();
        auto inner = std::make_shared<Container>();
        auto shape = box(0, 0, 10, 10, 0xFF0000);
        auto clip = blinkingClip();
        inner->addChild(shape);
        panel->addChild(inner);
        panel->addChild(clip);
        stage->addChild(panel);
        byAlpha ? panel->setAlpha(0) : panel->setVisible(false);
        EXPECT_TRUE(renderer.drawIfChanged(*stage));
        const auto frames = renderer.framesDrawn();
        // Moves, timeline steps, visibility and added children all happen out of sight. The last
        // pass, with i = 4, leaves the shape at x = 40 and inner visible, which is what the pixels
        // at 45,5 and 2,52 rely on.
        for (int i = 0; i < 5; ++i) {
            clip->advanceTimeline();
            shape->setX(10 * i);
            inner->setVisible(i % 2 == 0);
            inner->addChild(box(0, 50, 5, 5, 0x00FF00));
            EXPECT_FALSE(renderer.drawIfChanged(*stage));
        }
        EXPECT_EQ(renderer.framesDrawn(), frames);
        byAlpha ? panel->setAlpha(1) : panel->setVisible(true);
        // However many changes piled up while hidden, showing the panel costs one frame, and the
        // next call finds nothing left to do.
        EXPECT_TRUE(renderer.drawIfChanged(*stage));
        EXPECT_FALSE(renderer.drawIfChanged(*stage));
        EXPECT_EQ(renderer.framesDrawn(), frames + 1);
        EXPECT_TRUE(near(renderer.image().pixel(45, 5), red)) << "the last move shows";
        EXPECT_TRUE(near(renderer.image().pixel(2, 52), {0, 255, 0, 255})) << "the added child shows";
    }
}

// Whether two pictures agree at every pixel (within rounding), and where first not.
::testing::AssertionResult samePicture(const Image& a, const Image& b) {
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // A failed comparison already carries both colours, so only the place is added to it.
            // The loops run over the first picture's size, so the second must be at least as
            // large.
            if (auto same = near(a.pixel(x, y), b.pixel(x, y), 2); !same) {
                return same << " at (" << x << "," << y << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Overlapping rectangles count twice, so the sum is an upper bound on the pixels drawn again.
int areaOf(const std::vector<DeviceRect>& rects) {
    int area = 0;
    for (const auto& rect : rects) {
        area += rect.width * rect.height;
    }
    return area;
}

TEST_F(RendererTest, OnlyWhatChangedIsDrawnAgainAndThePictureIsAsIfDrawnWhole) {
    stage = std::make_shared<runtime::Stage>(120, 120);
    auto group = std::make_shared<Container>();
    auto a = box(0, 0, 10, 10, 0xFF0000);
    auto b = box(30, 0, 10, 10, 0x00FF00);
    auto c = box(60, 0, 10, 10, 0x0000FF);
    group->addChild(a);
    group->addChild(b);
    group->addChild(c);
    group->setPosition(10, 10);
    auto glowing = box(0, 0, 20, 20, 0xFFFF00);
    runtime::GlowFilter glow;
    glow.blurX = glow.blurY = 6;
    glowing->setFilters({glow});
    glowing->setPosition(20, 70);
    stage->addChild(glowing);
    stage->addChild(group);
    ASSERT_TRUE(renderer.drawIfChanged(*stage));
    struct Step {
        const char* change;
        std::function<void()> apply;
        // The most pixels the frame may draw again.
        int area;
    };
    // Declared before the steps because one step creates the node and a later one removes it, and
    // the lambdas hold it by reference.
    std::shared_ptr<runtime::Node> added;
    // The steps build on each other and must run in this order. Most limits are the changed box
    // plus four pixels on each side: a 10 by 10 box gives 18 * 18, the same box moved by 4 gives
    // 22 * 18, and the 30 by 5 bar gives 38 * 13. A limit of 120 * 120 is the whole stage, so
    // those steps check only the picture.
    const std::vector<Step> steps{
        {"a child moves", [&] { a->setX(4); }, 2 * 22 * 18},
        {"a child is tinted", [&] { b->setTint(0xFFFFFF, 0.5); }, 18 * 18},
        {"a child hides", [&] { c->setVisible(false); }, 18 * 18},
        {"it shows again", [&] { c->setVisible(true); }, 18 * 18},
        {"a child comes in between",
         [&] {
             added = box(40, 5, 30, 5, 0xFF00FF);
             group->addChildAt(added, 1);
         },
         38 * 13},
        {"the children change places", [&] { group->swapChildren(a.get(), c.get()); }, 3 * 22 * 18},
        {"a child goes", [&] { group->removeChild(added); }, 38 * 13},
        {"the filter changes",
         [&] {
             // The colour is written straight into the filter, which does not tell the node.
             // filtersChanged() has to follow, or the change would go unannounced.
             glowing->filterOf<runtime::GlowFilter>()->color = 0x00FFFF;
             glowing->filtersChanged();
         },
         120 * 120},
        {"the group moves", [&] { group->setY(40); }, 120 * 120},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        ASSERT_TRUE(renderer.drawIfChanged(*stage));
        EXPECT_LE(areaOf(renderer.drawnRects()), step.area);
        // A new renderer has no earlier frame to build on, so its picture shows what a full
        // drawing of the current stage looks like.
        Renderer whole(120, 120);
        whole.draw(*stage);
        EXPECT_TRUE(samePicture(renderer.image(), whole.image()));
    }
}

TEST_F(RendererTest, AGroupThatSlidesOnIsDrawnOnceAndShownOnWholePixelsUntilItChanges) {
    const auto twoBoxes = [](double x) {
        auto group = std::make_shared<Container>();
        group->addChild(box(0, 0, 20, 20, 0xFF0000, 0.5));
        group->addChild(box(10, 10, 20, 20, 0x0000FF, 0.5));
        group->setPosition(x, 30);
        return group;
    };
    // The picture of the group alone at x, drawn afresh, with what else is on the stage.
    const auto pictureAt = [&](double x, const std::shared_ptr<runtime::Node>& also) {
        auto alone = std::make_shared<runtime::Stage>(100, 100);
        alone->addChild(twoBoxes(x));
        if (also) {
            alone->addChild(also);
        }
        // Handed back as the whole renderer, which owns the picture. In the comparisons below it
        // lives until the end of the statement that uses it.
        auto whole = std::make_unique<Renderer>(100, 100);
        whole->draw(*alone);
        return whole;
    };
    auto group = twoBoxes(10);
    stage->addChild(group);
    renderer.drawIfChanged(*stage);
    // Half a pixel a frame, as a slow tween moves a node, coming to rest between two pixels.
    std::uint64_t nodes = 0;
    for (int frame = 1; frame <= 11; ++frame) {
        SCOPED_TRACE(frame);
        group->setX(10 + frame * 0.5);
        ASSERT_TRUE(renderer.drawIfChanged(*stage));
        // The count is taken after the second moving frame, by when the layer may have been made.
        // The nine frames that follow must not add to it.
        if (frame == 2) {
            nodes = renderer.nodesDrawn();
        }
        // std::round takes halves away from zero, so 10.5 is expected to show at 11 and the last
        // place, 15.5, at 16.
        EXPECT_TRUE(samePicture(renderer.image(), pictureAt(std::round(group->x()), nullptr)->image()));
    }
    EXPECT_EQ(renderer.nodesDrawn(), nodes) << "the sliding group's shapes were drawn once, into its layer";
    EXPECT_FALSE(renderer.drawIfChanged(*stage)) << "at rest it stays as it shows";

    // Something over half of it redraws that half on the same whole pixel, with no seam.
    auto over = box(0, 0, 20, 100, 0x00FF00, 0.5);
    // Covers 20 to 40, while the group shown at 16 reaches from 16 to 46. The redraw therefore
    // cuts through the group, and a part redrawn at 15.5 instead of 16 would not meet the rest.
    over->setX(20);
    stage->addChild(over);
    ASSERT_TRUE(renderer.drawIfChanged(*stage));
    EXPECT_TRUE(samePicture(renderer.image(), pictureAt(16, box(20, 0, 20, 100, 0x00FF00, 0.5))->image()));

    // A change of its own look draws all of it again where it truly stands.
    stage->removeChild(over);
    group->childAt(1)->setTint(0x0000FF, 1);
    ASSERT_TRUE(renderer.drawIfChanged(*stage));
    // The group still stands at 15.5, so the reference has the soft edges of a half-pixel position
    // and differs from the rounded picture shown before.
    Renderer exact(100, 100);
    exact.draw(*stage);
    EXPECT_TRUE(samePicture(renderer.image(), exact.image()));
    EXPECT_GT(renderer.nodesDrawn(), nodes);
}

TEST_F(RendererTest, AGroupSlidingInFromTheEdgeIsDrawnWhereItStandsAndKeepsNoLayers) {
    auto group = std::make_shared<Container>();
    group->addChild(box(0, 0, 60, 20, 0xFF0000, 0.5));
    group->addChild(box(30, 10, 60, 20, 0x0000FF, 0.5));
    group->setPosition(-70, 30);
    stage->addChild(group);
    renderer.drawIfChanged(*stage);
    const auto layers = renderer.cachedLayers();
    for (int frame = 1; frame <= 20; ++frame) {
        SCOPED_TRACE(frame);
        // The group is 90 wide and goes from -70 to -40, so the left edge of the stage cuts it in
        // each frame and the visible part keeps growing. A layer made for each visible part would
        // pile up, which the count at the end rules out.
        group->setX(-70 + frame * 1.5);
        ASSERT_TRUE(renderer.drawIfChanged(*stage));
        Renderer whole(100, 100);
        whole.draw(*stage);
        EXPECT_TRUE(samePicture(renderer.image(), whole.image()));
    }
    EXPECT_LE(renderer.cachedLayers(), layers + 1) << "no layer for each part of it that showed";
}

TEST_F(RendererTest, AChangeThatLeavesEveryPixelAsItWasDrawsNothing) {
    auto shape = box(0, 0, 10, 10, 0xFF0000);
    stage->addChild(shape);
    ASSERT_TRUE(renderer.drawIfChanged(*stage));
    const auto frames = renderer.framesDrawn();
    // Each pair of calls ends where it began. The renderer has to compare what would be drawn, as
    // the mere fact that a setter ran would cost a frame.
    shape->setX(5);
    shape->setX(0);
    shape->setTint(0x00FF00, 0.5);
    shape->clearColorTransform();
    EXPECT_FALSE(renderer.drawIfChanged(*stage));
    auto clip = blinkingClip();
    clip->setVisible(false);
    stage->addChild(clip);
    EXPECT_FALSE(renderer.drawIfChanged(*stage)) << "a hidden clip added shows nothing";
    EXPECT_EQ(renderer.framesDrawn(), frames);
}

// The holder is hidden but its mask still shapes what is seen, so changes under a hidden parent
// cannot simply be ignored. After the move the opening lies at 50 to 70, which uncovers 55,5 and
// covers 5,5 again.
TEST_F(RendererTest, AHiddenMaskStillRedrawsWhatItMasks) {
    auto shape = box(0, 0, 100, 100, 0xFF0000);
    auto mask = box(0, 0, 20, 20, 0);
    auto holder = std::make_shared<Container>();
    holder->setVisible(false);
    holder->addChild(mask);
    stage->addChild(shape);
    stage->addChild(holder);
    shape->setMask(mask);
    EXPECT_TRUE(renderer.drawIfChanged(*stage));
    mask->setX(50);
    EXPECT_TRUE(renderer.drawIfChanged(*stage));
    EXPECT_TRUE(near(renderer.image().pixel(55, 5), red));
    EXPECT_TRUE(near(renderer.image().pixel(5, 5), white));
}

TEST_F(RendererTest, ImageFollowsTheStageSize) {
    // Differs from the renderer's own 100 by 100 in both directions, one smaller and one larger.
    stage->resize(60, 120);
    EXPECT_TRUE(renderer.drawIfChanged(*stage));
    EXPECT_EQ(renderer.image().width(), 60);
    EXPECT_EQ(renderer.image().height(), 120);
}

// Text is compared picture to picture: font rasterising is not ours to pin.
class TextRenderTest : public ::testing::Test {
protected:
    std::shared_ptr<runtime::TextField> field(runtime::TextKind kind, const std::string& text) {
        auto f = std::make_shared<runtime::TextField>(kind);
        f->setFieldSize(180, 40);
        runtime::TextFormat format;
        format.font = "Noto Sans";
        format.size = 24;
        f->setFormat(format);
        f->setText(text);
        return f;
    }

    // Dark pixels in the picture of a stage holding only this field.
    int inkOf(const std::shared_ptr<runtime::TextField>& f, bool focused = false) {
        auto stage = std::make_shared<runtime::Stage>(200, 50);
        stage->addChild(f);
        // The field is on the stage before it takes the focus, and the frame is drawn after both,
        // so a caret can show.
        if (focused) {
            stage->setFocus(f);
        }
        Renderer renderer(200, 50);
        renderer.draw(*stage);
        int ink = 0;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Dark text on the white stage pulls the red channel down. Taking half as the
                // limit leaves out the faint edge pixels of the letters.
                ink += renderer.image().pixel(x, y).r < 128 ? 1 : 0;
            }
        }
        return ink;
    }
};

// The columns and rows that hold ink, of a field drawn alone on a 200 by 50 stage.
struct InkBox {
    // Starts inside out, so the first dark pixel sets all four sides through min and max. A field
    // without ink keeps right at -1, which callers can test for.
    int left = 200, right = -1, top = 50, bottom = -1;
};

InkBox inkBoxOf(const std::shared_ptr<runtime::TextField>& f) {
    auto stage = std::make_shared<runtime::Stage>(200, 50);
    stage->addChild(f);
    Renderer renderer(200, 50);
    renderer.draw(*stage);
    InkBox box;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (renderer.image().pixel(x, y).r < 128) {
                box = {std::min(box.left, x), std::max(box.right, x), std::min(box.top, y),
                       std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

TEST_F(TextRenderTest, ALineTooWideForItsBoxIsDrawnSmallerInsideIt) {
    const std::string label = "ENLLAÇA AMB FACEBOOK";
    auto wide = field(runtime::TextKind::Plain, label);
    // Wide enough for the label at its full size. The stage cuts it off at 200, but only its
    // height is used, as the measure for the narrow fields below.
    wide->setFieldSize(600, 40);
    const auto full = inkBoxOf(wide);
    for (auto align : {runtime::TextAlign::Left, runtime::TextAlign::Center, runtime::TextAlign::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        auto narrow = field(runtime::TextKind::Plain, label);
        auto format = narrow->format();
        format.align = align;
        narrow->setFormat(format);
        narrow->setFieldSize(120, 40);
        // The box now runs from 40 to 160, which leaves room on both sides for letters that spill
        // over to be seen. Ink within eight pixels of each end shows that the line fills the box
        // under all three alignments.
        narrow->setX(40);
        const auto fitted = inkBoxOf(narrow);
        ASSERT_GE(fitted.right, 0) << "drawn";
        EXPECT_GE(fitted.left, 40);
        EXPECT_LE(fitted.right, 160);
        EXPECT_LT(fitted.left, 48) << "from its first letter";
        EXPECT_GT(fitted.right, 152) << "to its last";
        EXPECT_LT(fitted.bottom - fitted.top, full.bottom - full.top) << "smaller, not cut";
    }
    // The opposite case: a short line has room in both 180 and 60 pixels, so its height must not
    // change with the box.
    auto shortText = field(runtime::TextKind::Plain, "OK");
    const auto before = inkBoxOf(shortText);
    shortText->setFieldSize(60, 40);
    const auto after = inkBoxOf(shortText);
    EXPECT_EQ(before.bottom - before.top, after.bottom - after.top) << "a line that fits keeps its size";
}

TEST_F(TextRenderTest, TextDrawsInkAndEmptyTextNone) {
    EXPECT_GT(inkOf(field(runtime::TextKind::Plain, "Zibos")), 50);
    EXPECT_EQ(inkOf(field(runtime::TextKind::Plain, "")), 0);
}

TEST_F(TextRenderTest, PasswordFieldDrawsBulletsNotItsText) {
    const int password = inkOf(field(runtime::TextKind::Password, "WWWW"));
    // Four letters are expected to draw as four bullet characters, so the field shows the length
    // of its text but none of its letters.
    EXPECT_EQ(password, inkOf(field(runtime::TextKind::Plain, "\u2022\u2022\u2022\u2022")));
    EXPECT_NE(password, inkOf(field(runtime::TextKind::Plain, "WWWW")));
}

TEST_F(TextRenderTest, FocusedInputFieldShowsACaret) {
    EXPECT_GT(inkOf(field(runtime::TextKind::Input, "ab"), true),
              inkOf(field(runtime::TextKind::Input, "ab")));
    // With no text to draw, whatever ink there is must come from the caret. The plain field below
    // gets none, even with the focus set on it.
    EXPECT_GT(inkOf(field(runtime::TextKind::Input, ""), true), 0);
    EXPECT_EQ(inkOf(field(runtime::TextKind::Plain, "ab"), true),
              inkOf(field(runtime::TextKind::Plain, "ab")));
}

TEST_F(TextRenderTest, KeptTextFollowsItsTextAndFocus) {
    auto stage = std::make_shared<runtime::Stage>(200, 50);
    auto f = field(runtime::TextKind::Input, "ab");
    stage->addChild(f);
    Renderer renderer(200, 50);
    // Goes through drawIfChanged() on one renderer, so a change of text or focus that was not
    // noticed would give the old count again.
    const auto ink = [&] {
        renderer.drawIfChanged(*stage);
        int dark = 0;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 200; ++x) {
                dark += renderer.image().pixel(x, y).r < 128 ? 1 : 0;
            }
        }
        return dark;
    };
    const int short_ = ink();
    f->setText("abcdef");
    const int longer = ink();
    EXPECT_GT(longer, short_);
    stage->setFocus(f);
    EXPECT_GT(ink(), longer) << "the caret shows";
    stage->setFocus(nullptr);
    EXPECT_EQ(ink(), longer);
}

TEST_F(TextRenderTest, SlidingTextIsShapedOnceForEachQuarterPixel) {
    // A stage holding the word at x, clear of the edges, where a cut layer would be drawn afresh.
    const auto wordAt = [this](double x) {
        auto stage = std::make_shared<runtime::Stage>(200, 50);
        auto f = field(runtime::TextKind::Plain, "Zibos");
        f->setPosition(x, 5);
        stage->addChild(f);
        return stage;
    };
    auto stage = wordAt(10);
    const auto word = stage->childAt(0);
    Renderer renderer(200, 50);
    renderer.drawIfChanged(*stage);
    const auto first = renderer.nodesDrawn();
    // Thirty steps of a tenth of a pixel take the word from 10 to 13. They pass through the four
    // quarter positions again and again, so at most four further drawings are allowed for thirty
    // frames.
    for (int frame = 1; frame <= 30; ++frame) {
        word->setX(10 + frame * 0.1);
        renderer.drawIfChanged(*stage);
    }
    EXPECT_LE(renderer.nodesDrawn() - first, 4u) << "a layer for each quarter pixel, then reused";
    Renderer whole(200, 50);
    // The reference is drawn at 13 directly, so an error that built up over the reused layers
    // would show here.
    whole.draw(*wordAt(13));
    EXPECT_TRUE(samePicture(renderer.image(), whole.image())) << "where it came to rest";
}

TEST_F(TextRenderTest, CentredLinesAreEachCentredInTheBox) {
    auto f = field(runtime::TextKind::Plain, "WW\nWWWWWW");
    f->setFieldSize(200, 80);
    auto format = f->format();
    format.align = runtime::TextAlign::Center;
    f->setFormat(format);
    auto stage = std::make_shared<runtime::Stage>(200, 80);
    stage->addChild(f);
    Renderer renderer(200, 80);
    renderer.draw(*stage);
    // Leftmost and rightmost ink of the rows [top, bottom).
    const auto inkSpan = [&](int top, int bottom) {
        int left = 200;
        int right = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (renderer.image().pixel(x, y).r < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return std::pair{left, right};
    };
    // Row 34 is taken as the border between the two lines. The check that the second line starts
    // further left confirms that each span holds its own line.
    const auto [shortLeft, shortRight] = inkSpan(0, 34);
    const auto [longLeft, longRight] = inkSpan(34, 80);
    ASSERT_LT(longLeft, shortLeft);
    // The middle of each line's ink is compared with 100, half the field's width. Centring the
    // block as a whole, with both lines starting at the same left edge, would put the short line
    // well to the left.
    EXPECT_NEAR((shortLeft + shortRight) / 2.0, 100, 4);
    EXPECT_NEAR((longLeft + longRight) / 2.0, 100, 4);
}

TEST_F(TextRenderTest, OutlineAddsInkAroundTheLetters) {
    auto outlined = field(runtime::TextKind::Plain, "Zibos");
    auto format = outlined->format();
    format.color = 0xFFFFFF;
    format.outlineWidth = 2;
    outlined->setFormat(format);
    auto plainWhite = field(runtime::TextKind::Plain, "Zibos");
    plainWhite->setTextColor(0xFFFFFF);
    // White letters on the white stage leave no ink, so the dark pixels counted next can come only
    // from the outline.
    EXPECT_EQ(inkOf(plainWhite), 0);
    EXPECT_GT(inkOf(outlined), 50);
}

} // namespace
} // namespace render
