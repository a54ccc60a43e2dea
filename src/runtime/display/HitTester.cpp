/*
 * Two recursive walks over the display tree answer different questions. hit looks for the one node
 * that receives a tap, while covers only asks whether a point touches something, whatever the
 * tappable flags say. hit falls back on covers for masks and for children that take no taps. Both
 * get the point in global space and convert it for each node.
 */
#include "runtime/display/HitTester.h"

#include "runtime/display/Container.h"

namespace runtime {

namespace {

bool maskAllows(const Node& node, Point global) {
    return !node.mask() || HitTester::covers(*node.mask(), global);
}

// A node scaled to nothing has no inside to tap, nor have its children.
bool flat(const Node& node) {
    return !node.globalMatrix().inverted();
}

} // namespace

bool HitTester::covers(const Node& node, Point global) {
    if (!node.visible() || flat(node) || !maskAllows(node, global)) {
        return false;
    }
    if (node.hitsContent(node.globalToLocal(global))) {
        return true;
    }
    if (const auto* container = node.asContainer()) {
        for (const auto& child : container->children()) {
            if (covers(*child, global)) {
                return true;
            }
        }
    }
    return false;
}

Node* HitTester::hit(Node& node, Point global) {
    if (!node.visible() || node.isMask() || flat(node) || !maskAllows(node, global)) {
        return nullptr;
    }
    if (auto* container = node.asContainer()) {
        const auto& children = container->children();
        // Children go last to first, so a later sibling wins over an earlier one, and before the
        // node's own content.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!node.childrenTappable()) {
                if (covers(**it, global)) {
                    // Null here sends the caller on to the siblings beneath.
                    return node.tappable() ? &node : nullptr;
                }
                continue;
            }
            if (Node* found = hit(**it, global)) {
                return found;
            }
        }
    }
    if (node.tappable() && node.hitsContent(node.globalToLocal(global))) {
        return &node;
    }
    return nullptr;
}

} // namespace runtime
