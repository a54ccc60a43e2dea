#pragma once

#include "runtime/display/Point.h"

#include <memory>

namespace runtime {

class Node;

// Finds the node a tap at a stage point lands on: the topmost visible node
// under it that takes taps. Alpha does not matter; a node that takes no taps
// lets them through to what lies beneath; a node whose children take no taps
// is hit in their place. Masks clip what can be hit and take no taps themselves.
class HitTester {
public:
    // Null when nothing under the point takes taps.
    static Node* hit(Node& root, Point global);
    // Whether anything visible in the subtree covers the point, taps aside.
    static bool covers(const Node& node, Point global);
};

} // namespace runtime
