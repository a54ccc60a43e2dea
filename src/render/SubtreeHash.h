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
// fingerprint. Each node's part is kept while the node's change stamp holds,
// so a frame works out again only the subtrees that changed since.
class SubtreeHash {
public:
    std::optional<std::uint64_t> of(const runtime::Node& root, const runtime::ColorTransform& ct,
                                    const runtime::Node* focus);
    // How far filters and outlines in the subtree reach past its bounds, in pixels.
    double reachOf(const runtime::Node& root, const runtime::Node* focus);
    // Lets go of the parts of nodes not asked about for a while: nodes taken
    // off the list, and those inside a subtree that has not changed since.
    void endFrame();
    // Parts kept, for tests.
    std::size_t kept() const { return kept_.size(); }

    static constexpr std::uint64_t idleFrames = 600;

private:
    struct Content {
        std::uint64_t hash = 0;
        bool known = false;
        double reach = 0;
    };
    struct Kept {
        std::uint64_t stamp = 0;
        std::uint64_t lastUsed = 0;
        Content content;
    };
    // The node's own drawing and its children, each child with its placement.
    Content contentOf(const runtime::Node& node);
    Content workOut(const runtime::Node& node);
    // A focused field draws its caret, so another focus changes what is known.
    void focusOn(const runtime::Node* focus);

    std::unordered_map<const runtime::Node*, Kept> kept_;
    const runtime::Node* focus_ = nullptr;
    std::uint64_t frame_ = 0;
};

} // namespace render
