#pragma once

#include "runtime/display/Filter.h"
#include "runtime/tween/TweenProps.h"

#include <cstdint>

namespace runtime {

class Node;

// Reads and writes the numbers a tween moves. Filter values live in the
// node's first filter of that kind, which is added (starting from nothing)
// when the node has none.
class NodeProperty {
public:
    // A glow that has to be added takes glowColor.
    static double read(Node& node, TweenProperty property, std::uint32_t glowColor = 0xFFFFFF);
    static void write(Node& node, TweenProperty property, double value);
    static GlowFilter& glow(Node& node, std::uint32_t startColor);
    static ColorMatrixFilter& colorMatrix(Node& node);
};

} // namespace runtime
