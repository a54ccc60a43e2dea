#pragma once

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Node.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace runtime {
class Shape;
}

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
    // Forgets the frame's fingerprints; those of drawings seen in it are
    // kept for the next frame, as most of a frame's drawings are the last one's.
    void clear();

private:
    struct Content {
        std::uint64_t hash = 0;
        bool known = false;
        double reach = 0;
    };
    // The node's own drawing and its children, each child with its placement.
    Content contentOf(const runtime::Node& node, const runtime::Node* focus);

    // A drawing's commands, hashed once for as long as they stay the same.
    std::uint64_t commandsOf(const runtime::Shape& shape);

    std::unordered_map<const runtime::Node*, Content> contents_;
    // By the drawing's revision, in this frame and the one before.
    std::unordered_map<std::uint64_t, std::uint64_t> commands_;
    std::unordered_map<std::uint64_t, std::uint64_t> lastCommands_;
};

} // namespace render
