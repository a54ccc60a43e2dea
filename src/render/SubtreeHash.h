#pragma once

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Node.h"

#include <cstdint>
#include <optional>

namespace render {

// A fingerprint of everything that decides how a subtree looks in its own
// space (the root's own placement left out), so a filtered layer drawn
// once can be reused while nothing in it changes. Subtrees whose look can
// change unseen (bitmap pixels) or depends on nodes outside them (masks)
// have no fingerprint.
class SubtreeHash {
public:
    static std::optional<std::uint64_t> of(const runtime::Node& root, const runtime::ColorTransform& ct,
                                           const runtime::Node* focus);
};

} // namespace render
