/*
 * Checks that the fingerprint of a display tree stays equal while nothing changes, differs after
 * edits two levels down, and that entries for a detached node are dropped. One SubtreeHash serves
 * every step, so later results depend on what earlier calls left behind.
 */
#include "render/SubtreeHash.h"

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"

#include <gtest/gtest.h>

namespace render {
namespace {

std::shared_ptr<runtime::Shape> dot(double x) {
    auto shape = std::make_shared<runtime::Shape>();
    shape->beginFill(0xFF0000);
    shape->drawCircle(x, 0, 2);
    return shape;
}

TEST(SubtreeHash, AKeptFingerprintFollowsAChangeDeepInsideAndIsLetGoOnceUnused) {
    auto root = std::make_shared<runtime::Container>();
    auto group = std::make_shared<runtime::Container>();
    auto deep = dot(0);
    group->addChild(deep);
    root->addChild(group);
    root->addChild(dot(10));
    SubtreeHash hashes;
    const auto first = hashes.of(*root, {}, nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(hashes.of(*root, {}, nullptr), first);

    deep->drawCircle(5, 5, 1);
    const auto redrawn = hashes.of(*root, {}, nullptr);
    EXPECT_NE(redrawn, first) << "a drawing two levels down changed";
    deep->setVisible(false);
    EXPECT_NE(hashes.of(*root, {}, nullptr), redrawn) << "and hid";

    const auto kept = hashes.kept();
    group->removeChild(deep);
    // Drops the test's own reference, the last one held here after removeChild.
    deep.reset();
    // Root is hashed again before each endFrame, so what remains in the tree stays in use while
    // the removed node sits idle for idleFrames frames.
    for (std::uint64_t frame = 0; frame < SubtreeHash::idleFrames; ++frame) {
        hashes.of(*root, {}, nullptr);
        hashes.endFrame();
    }
    EXPECT_LT(hashes.kept(), kept) << "the node taken off is forgotten";
}

} // namespace
} // namespace render
