#pragma once

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Node.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace render {

// A fingerprint of everything that decides how a subtree looks in its own
// space (the root's own placement left out), so a layer drawn once can be
// reused while nothing in it changes. Subtrees whose look can change unseen
// (bitmap pixels) or depends on nodes outside them (masks) have no
// fingerprint. Each node's part is worked out once per frame, however many
// of its ancestors ask, and forgotten at clear(): the display list must not
// change in between.
class SubtreeHash {
public:
    std::optional<std::uint64_t> of(const runtime::Node& root, const runtime::ColorTransform& ct,
                                    const runtime::Node* focus);
    // How far filters and outlines in the subtree reach past its bounds, in pixels.
    double reachOf(const runtime::Node& root, const runtime::Node* focus);
    void clear() { contents_.clear(); }

private:
    struct Content {
        std::uint64_t hash = 0;
        bool known = false;
        double reach = 0;
    };
    // The node's own drawing and its children, each child with its placement.
    Content contentOf(const runtime::Node& node, const runtime::Node* focus);

    std::unordered_map<const runtime::Node*, Content> contents_;
};

} // namespace render
