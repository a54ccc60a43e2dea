#pragma once

#include "render/Image.h"
#include "runtime/display/ColorTransform.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace render {

// Filtered layers kept from one frame to the next, keyed by what they show,
// not by the node that showed them: pieces that look the same share one
// raster, a still piece is blurred and shaded once, and a whole-pixel move
// reuses its layer. A layer recoloured by an outer colour transform is kept
// beside the layer it came from. A layer not drawn for a while is let go,
// and the least recently drawn go first when they hold too much memory: a
// board that moves back and forth, or rests inside a kept layer of its own,
// finds its pieces' layers still there.
class LayerCache {
public:
    struct Key {
        std::uint64_t hash = 0;
        // The device transform's linear part and the fraction of its shift.
        double xx = 1, yx = 0, xy = 0, yy = 1, fractionX = 0, fractionY = 0;
        // The layer's box relative to the whole-pixel shift.
        int offsetX = 0, offsetY = 0, width = 0, height = 0;
        // Applied to the drawn layer as it is composited.
        runtime::ColorTransform outer;
        bool operator==(const Key&) const = default;
    };

    static Key keyOf(std::uint64_t hash, const double matrix[6], int boxX, int boxY, int width, int height);

    // The layer kept under this key, or null.
    std::shared_ptr<Image> find(const Key& key);
    void store(const Key& key, std::shared_ptr<Image> layer);
    void endFrame();
    std::size_t size() const { return entries_.size(); }

    // Frames a layer is kept without being drawn.
    static constexpr std::uint64_t idleFrames = 60;
    // The pixels all kept layers may hold, in bytes: about six screens of
    // 720x1280, enough for a board kept whole beside its pieces' layers.
    static constexpr std::size_t budgetBytes = std::size_t{24} << 20;

    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

private:
    struct Entry {
        std::shared_ptr<Image> layer;
        std::uint64_t lastUsed = 0;
    };
    static std::size_t bytesOf(const Image& image);
    void trimToBudget();

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0;
};

} // namespace render
