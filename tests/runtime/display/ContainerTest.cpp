/*
 * Covers the tree of display nodes: child order, lookup, parent links, stage events and change
 * stamps, and the sizes and coordinates worked out through scale and position. The tests build
 * small trees by hand and read the results back directly, with no runtime or clock. A node has one
 * parent at a time, and the bad requests tried here leave the tree as it was.
 */
#include "runtime/display/Container.h"

#include "runtime/core/EventType.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace runtime {
namespace {

std::shared_ptr<Node> named(const std::string& name) {
    auto node = std::make_shared<Node>();
    node->setName(name);
    return node;
}

// Gives the child names from index 0 up, so that one comparison checks both content and order.
std::vector<std::string> names(const Container& container) {
    std::vector<std::string> out;
    for (const auto& child : container.children()) {
        out.push_back(child->name());
    }
    return out;
}

// The rectangle is drawn at x and y inside the shape, whose own position stays at (0, 0).
std::shared_ptr<Shape> rect(double x, double y, double w, double h) {
    auto shape = std::make_shared<Shape>();
    shape->beginFill(0);
    shape->drawRect(x, y, w, h);
    return shape;
}

// An index past the end, 99 here, adds at the end when inserting but gives null when reading. The
// swap exchanges just the two given children, so b keeps index 2.
TEST(Container, ChildOperationsKeepOrder) {
    auto layer = std::make_shared<Container>();
    layer->addChild(named("a"));
    layer->addChild(named("b"));
    layer->addChildAt(named("under"), 0);
    layer->addChildAt(named("top"), 99);
    EXPECT_EQ(names(*layer), (std::vector<std::string>{"under", "a", "b", "top"}));
    layer->swapChildren(layer->childByName("a").get(), layer->childByName("top").get());
    EXPECT_EQ(names(*layer), (std::vector<std::string>{"under", "top", "b", "a"}));
    EXPECT_EQ(layer->indexOf(layer->childByName("b").get()), 2u);
    EXPECT_EQ(layer->childAt(0)->name(), "under");
    EXPECT_EQ(layer->childAt(9), nullptr);
    EXPECT_TRUE(layer->removeChild(layer->childByName("top")));
    EXPECT_EQ(layer->numChildren(), 3u);
    layer->removeAllChildren();
    EXPECT_EQ(layer->numChildren(), 0u);
}

// A path is followed one dot-separated name at a time and gives null when a step finds nothing,
// also below a node that is not a container, as dup is. A container counts as containing itself.
TEST(Container, ChildByNameGivesTheFirstMatchAndPathsGoDeep) {
    auto root = std::make_shared<Container>();
    auto coin = std::make_shared<Container>();
    coin->setName("coin");
    auto face = std::make_shared<Container>();
    face->setName("faceA");
    auto bet = named("bet");
    face->addChild(bet);
    coin->addChild(face);
    root->addChild(coin);
    auto firstDup = named("dup");
    root->addChild(firstDup);
    root->addChild(named("dup"));
    EXPECT_EQ(root->childByName("dup"), firstDup);
    EXPECT_EQ(root->childByName("missing"), nullptr);
    EXPECT_EQ(root->findPath("coin.faceA.bet"), bet);
    EXPECT_EQ(root->findPath("coin.nothing.bet"), nullptr);
    EXPECT_EQ(root->findPath("dup.deeper"), nullptr);
    EXPECT_TRUE(root->contains(bet.get()));
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_FALSE(coin->contains(firstDup.get()));
}

// Stamps change all the way up to the root, even through a hidden container. Comparing one stamp
// on the root is thus enough to notice these changes deep inside it.
TEST(Container, AChangeDeepInsideMovesTheStampsOfItsAncestorsOnly) {
    auto root = std::make_shared<Container>();
    auto hidden = std::make_shared<Container>();
    auto inner = rect(0, 0, 5, 5);
    auto sibling = rect(10, 0, 5, 5);
    hidden->addChild(inner);
    hidden->setVisible(false);
    root->addChild(hidden);
    root->addChild(sibling);
    struct Change {
        const char* what;
        std::function<void()> apply;
        // Set for the mask change, which touches both nodes: the sibling gets a mask and inner
        // becomes one.
        bool onSibling = false;
    };
    const std::vector<Change> changes{
        {"moved while hidden", [&] { inner->setX(3); }},
        {"redrawn", [&] { inner->drawCircle(1, 1, 1); }},
        {"tinted", [&] { inner->setTint(0xFF0000, 0.5); }},
        {"made the sibling's mask", [&] { sibling->setMask(inner); }, true},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // Read afresh for each change, since the earlier ones have already moved the stamps. The
        // checks compare for difference only, so they do not rely on how far a stamp moves.
        const auto rootBefore = root->changeStamp();
        const auto hiddenBefore = hidden->changeStamp();
        const auto innerBefore = inner->changeStamp();
        const auto siblingBefore = sibling->changeStamp();
        change.apply();
        EXPECT_NE(inner->changeStamp(), innerBefore);
        EXPECT_NE(hidden->changeStamp(), hiddenBefore);
        EXPECT_NE(root->changeStamp(), rootBefore);
        EXPECT_EQ(sibling->changeStamp() != siblingBefore, change.onSibling);
    }
}

// Adding a part to a second container takes it out of the first, with no separate call to remove
// it.
TEST(Container, AddingToAnotherContainerReparents) {
    auto skin = std::make_shared<Container>();
    auto empty = std::make_shared<Container>();
    auto part = named("back");
    skin->addChild(part);
    empty->addChild(part);
    EXPECT_EQ(skin->numChildren(), 0u);
    EXPECT_EQ(part->parent(), empty.get());
}

// Adding outer to inner would close a loop, since inner already sits in outer; null and the
// container itself are refused too. Removing a node that is not a child gives false, and removing
// at a bad index gives null.
TEST(Container, RejectsBadChildrenWithoutChange) {
    auto outer = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    outer->addChild(inner);
    inner->addChild(outer);
    inner->addChild(nullptr);
    outer->addChild(outer);
    EXPECT_EQ(inner->numChildren(), 0u);
    EXPECT_EQ(outer->numChildren(), 1u);
    EXPECT_FALSE(inner->removeChild(outer));
    EXPECT_EQ(outer->removeChildAt(5), nullptr);
}

// Only the layer is added and removed, yet the leaf hears both, with the parent first on the way
// in. The layer has no listener for removal, so the log has three entries and not four.
TEST(Container, StageEventsReachTheWholeSubtree) {
    auto stage = std::make_shared<Stage>();
    auto layer = std::make_shared<Container>();
    auto leaf = named("leaf");
    layer->addChild(leaf);
    std::vector<std::string> log;
    leaf->addListener(EventType::addedToStage, [&](Event&) { log.push_back("leaf added"); });
    leaf->addListener(EventType::removedFromStage, [&](Event&) { log.push_back("leaf removed"); });
    layer->addListener(EventType::addedToStage, [&](Event&) { log.push_back("layer added"); });
    stage->addChild(layer);
    EXPECT_EQ(leaf->stage(), stage.get());
    layer->removeFromParent();
    EXPECT_EQ(leaf->stage(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"layer added", "leaf added", "leaf removed"}));
}

// The second child spans x 150 to 170 and y 30 to 50, so the holder measures 170 by 50.
TEST(Container, MeasuredSizeIncludesChildrenAndScale) {
    auto holder = std::make_shared<Container>();
    holder->addChild(rect(0, 0, 100, 50));
    auto second = rect(0, 0, 20, 20);
    second->setPosition(150, 30);
    holder->addChild(second);
    EXPECT_DOUBLE_EQ(holder->width(), 170);
    EXPECT_DOUBLE_EQ(holder->height(), 50);
    // A size stays positive when the scale is negative: 170 * 0.5 is 85.
    holder->setScaleX(-0.5);
    EXPECT_DOUBLE_EQ(holder->width(), 85);
    // The new scale is 340 / 170, which is 2, and the mirrored direction is kept, hence -2.
    holder->setWidth(340);
    EXPECT_DOUBLE_EQ(holder->scaleX(), -2);
    // The factor 100 / 50 is used on both axes, each keeping its sign, so scaleX stays at -2 and
    // is not doubled again.
    holder->setHeightKeepAspect(100);
    EXPECT_DOUBLE_EQ(holder->scaleY(), 2);
    EXPECT_DOUBLE_EQ(holder->scaleX(), -2);
    // Hidden children do not count, which leaves the 100 unit child at scale 2.
    second->setVisible(false);
    EXPECT_DOUBLE_EQ(holder->width(), 200);
}

// Setting a size changes the scale, worked out from the unscaled 40 by 10. That is how a box at
// scale 0 can come back: 80 / 40 gives 2, and the height becomes 20. An empty container has no
// width to work from, so its scale stays 1.
TEST(Container, SizeZeroAndBackWorksThroughScale) {
    auto box = rect(0, 0, 40, 10);
    box->setWidth(0);
    box->setHeight(0);
    EXPECT_DOUBLE_EQ(box->width(), 0);
    box->setWidthKeepAspect(80);
    EXPECT_DOUBLE_EQ(box->width(), 80);
    EXPECT_DOUBLE_EQ(box->height(), 20);
    auto empty = std::make_shared<Container>();
    empty->setWidth(50);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST(Container, CoordinatesBoundsAndOverlap) {
    auto root = std::make_shared<Container>();
    auto group = std::make_shared<Container>();
    group->setPosition(100, 50);
    group->setScale(2);
    root->addChild(group);
    auto a = rect(0, 0, 10, 10);
    a->setPosition(5, 5);
    group->addChild(a);
    auto b = rect(0, 0, 10, 10);
    b->setPosition(125, 75);
    root->addChild(b);
    // Going out, a point is shifted by a's position, doubled and shifted by the group's: 100 + 2 *
    // 5 is 110 and 50 + 2 * 5 is 60. Coming back, (130 - 100) / 2 - 5 is 10.
    EXPECT_EQ(a->localToGlobal({0, 0}), (Point{110, 60}));
    EXPECT_EQ(a->globalToLocal({130, 80}), (Point{10, 10}));
    // A null target means global coordinates, where the doubled square covers x 110 to 130 and y
    // 60 to 80. With its corner at (125, 75), b overlaps it; moved to 131, it starts past the
    // right edge.
    EXPECT_EQ(a->boundsIn(nullptr), Rect::of(110, 60, 20, 20));
    EXPECT_EQ(a->boundsIn(group.get()), Rect::of(5, 5, 10, 10));
    EXPECT_TRUE(Node::overlaps(*a, *b));
    b->setX(131);
    EXPECT_FALSE(Node::overlaps(*a, *b));
}

// NaN and infinity leave the old value in place, which keeps them from spreading into positions
// and sizes computed from it. An alpha of 3 reads back as 1.
TEST(Container, BadValuesAreIgnored) {
    auto node = std::make_shared<Node>();
    node->setX(std::nan(""));
    node->setAlpha(3);
    node->setScaleY(HUGE_VAL);
    EXPECT_EQ(node->x(), 0);
    EXPECT_EQ(node->alpha(), 1);
    EXPECT_EQ(node->scaleY(), 1);
}

TEST(Container, RecordFieldsAreTyped) {
    auto marker = std::make_shared<Node>();
    marker->setField("zoneIndex", 7);
    // The type is spelled out so that a string is stored and not a character pointer. This matters
    // because a field is found only under its stored type: the int above gives null when read as a
    // double, with no conversion.
    marker->setField<std::string>("obj", "beach");
    ASSERT_NE(marker->field<int>("zoneIndex"), nullptr);
    EXPECT_EQ(*marker->field<int>("zoneIndex"), 7);
    EXPECT_EQ(marker->field<double>("zoneIndex"), nullptr);
    EXPECT_EQ(marker->fieldOr<std::string>("obj", ""), "beach");
    EXPECT_EQ(marker->fieldOr("missing", -1), -1);
    marker->removeField("obj");
    EXPECT_FALSE(marker->hasField("obj"));
}

} // namespace
} // namespace runtime
