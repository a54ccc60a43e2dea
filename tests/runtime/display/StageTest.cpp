/*
 * Checks the stage's size and focus rules, the delayed release of removed nodes, and the
 * arithmetic of colour transforms and matrices. The stage tests count or log events, and the value
 * tests compare results with numbers that can be worked out by hand.
 */
#include "runtime/display/Stage.h"

#include "runtime/core/EventType.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/ReleaseQueue.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace runtime {
namespace {

TEST(Stage, ResizeSendsOneEventPerChangeAndRefusesBadSizes) {
    Stage stage(480, 800);
    int resizes = 0;
    stage.addListener(EventType::resize, [&](Event&) { ++resizes; });
    // Asking for the current size sends nothing, and the negative and NaN widths below are refused
    // whole, so only the change to 600 by 900 counts.
    stage.resize(480, 800);
    stage.resize(600, 900);
    stage.resize(-1, 900);
    stage.resize(NAN, 900);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage.stageWidth(), 600);
    EXPECT_EQ(stage.fullScreenHeight(), 900);
    // Until now the full-screen height followed resize(). Setting it apart leaves the stage height
    // at 900.
    stage.setFullScreenSize(600, 1000);
    EXPECT_EQ(stage.stageHeight(), 900);
    EXPECT_EQ(stage.fullScreenHeight(), 1000);
}

TEST(Stage, FocusMovesWithEventsAndIsLostWithTheField) {
    auto stage = std::make_shared<Stage>();
    auto nick = std::make_shared<TextField>(TextKind::Input);
    auto pass = std::make_shared<TextField>(TextKind::Password);
    nick->setName("nick");
    pass->setName("pass");
    stage->addChild(nick);
    stage->addChild(pass);
    std::vector<std::string> log;
    // The listeners capture raw pointers, so no field ends up owning itself through its own
    // listener.
    for (auto* field : {nick.get(), pass.get()}) {
        field->addListener(EventType::focusIn,
                           [&log, field](Event&) { log.push_back("in " + field->name()); });
        field->addListener(EventType::focusOut,
                           [&log, field](Event&) { log.push_back("out " + field->name()); });
    }
    stage->setFocus(nick);
    // Focusing the same field again adds no events. Moving to the other field sends "out" before
    // "in".
    stage->setFocus(nick);
    stage->setFocus(pass);
    EXPECT_EQ(log, (std::vector<std::string>{"in nick", "out nick", "in pass"}));
    pass->removeFromParent();
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST(ReleaseQueue, RemovedNodesLiveUntilTheFlush) {
    auto parent = std::make_shared<Container>();
    std::weak_ptr<Node> watch;
    {
        auto child = std::make_shared<Node>();
        watch = child;
        parent->addChild(child);
    }
    // The block above dropped the test's own reference, so after this call only the release queue
    // keeps the child alive.
    parent->removeAllChildren();
    EXPECT_FALSE(watch.expired());
    ReleaseQueue::flush();
    EXPECT_TRUE(watch.expired());
}

TEST(ColorTransform, Helpers) {
    struct Case {
        const char* what;
        ColorTransform transform;
        ColorTransform expected;
    };
    // Values run red, green, blue, alpha, first the four multipliers and then the four offsets.
    // Half a tint of 0xFF gives the offset 0.5 * 255 = 127.5, and a tint amount of 3 counts as 1,
    // which equals solid.
    const Case cases[] = {
        {"solid", ColorTransform::solid(0x336699), {0, 0, 0, 1, 0x33, 0x66, 0x99, 0}},
        {"half tint", ColorTransform::halfTint(0xFF0000), {0.5, 0.5, 0.5, 1, 127.5, 0, 0, 0}},
        {"brightness 2 is white", ColorTransform::brightness(2), {0, 0, 0, 1, 255, 255, 255, 0}},
        {"brightness 0.5 darkens", ColorTransform::brightness(0.5), {0.5, 0.5, 0.5, 1, 0, 0, 0, 0}},
        {"exposure 2 lifts", ColorTransform::exposure(2), {1, 1, 1, 1, 255, 255, 255, 0}},
        {"tint amount clamped", ColorTransform::tint(0xFFFFFF, 3), ColorTransform::solid(0xFFFFFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.transform, c.expected);
    }
    // The child's result goes through the parent: a blue of 255 times 0.5 gives 127.5. In the
    // opposite order, solid's zero multipliers would leave 255.
    const auto parentThenChild = ColorTransform::brightness(0.5).concat(ColorTransform::solid(0x0000FF));
    EXPECT_DOUBLE_EQ(parentThenChild.blueOffset, 127.5);
}

TEST(Matrix, RotationAndInverse) {
    // Scale comes first, then rotation, then the move: (1, 0) becomes (2, 0), then (0, 2), then
    // (10, 2).
    const Matrix quarter = Matrix::compose(10, 0, 2, 1, 90);
    const Point p = quarter.apply(Point{1, 0});
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 2, 1e-9);
    const Point back = quarter.inverted()->apply(p);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // A zero scale flattens the plane and cannot be undone, so the result is empty and has to be
    // tested before it is dereferenced.
    EXPECT_FALSE(Matrix::compose(0, 0, 0, 1, 0).inverted());
}

} // namespace
} // namespace runtime
