#pragma once

#include "render/Image.h"
#include "runtime/display/Node.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace render {

// Filtered layers kept from one frame to the next. A layer is reused while
// its subtree's fingerprint and its place on the device match, up to a
// whole-pixel move, so a still piece is blurred and shaded once, not on
// every frame the board redraws. Layers not drawn in a frame are let go.
class LayerCache {
public:
    struct Key {
        std::uint64_t hash = 0;
        // The device transform's linear part and the fraction of its shift.
        double xx = 1, yx = 0, xy = 0, yy = 1, fractionX = 0, fractionY = 0;
        // The layer's box relative to the whole-pixel shift.
        int offsetX = 0, offsetY = 0, width = 0, height = 0;
        bool operator==(const Key&) const = default;
    };

    static Key keyOf(std::uint64_t hash, const double matrix[6], int boxX, int boxY, int width, int height);

    // The layer drawn for this node under this key, or null.
    std::shared_ptr<Image> find(const runtime::Node* node, const Key& key);
    void store(const runtime::Node* node, const Key& key, std::shared_ptr<Image> layer);
    void endFrame();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Key key;
        std::shared_ptr<Image> layer;
        bool used = true;
    };
    std::unordered_map<const runtime::Node*, Entry> entries_;
};

} // namespace render
