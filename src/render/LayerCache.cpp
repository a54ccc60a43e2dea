/*
 * Keeps finished layers in a hash map and tracks the bytes they hold. Both find and store stamp an
 * entry with the current frame number, and endFrame, called once per frame, uses those stamps to
 * drop idle entries and then the oldest ones over budget. Layers are shared pointers, so a caller
 * still holding one keeps its pixels after the entry is gone.
 */
#include "render/LayerCache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace render {

// Splits the shift into whole pixels and a fraction, and makes the box relative to the whole part.
// A shift of 12.25 with its box at 10 gives 0.25 and -2, and so does 15.25 with its box at 13.
// Using floor keeps the fraction non-negative: -0.25 becomes -1 and 0.75.
LayerCache::Key LayerCache::keyOf(std::uint64_t hash, const double m[6], int boxX, int boxY, int width,
                                  int height) {
    const double wholeX = std::floor(m[4]);
    const double wholeY = std::floor(m[5]);
    return Key{hash,
               m[0],
               m[1],
               m[2],
               m[3],
               m[4] - wholeX,
               m[5] - wholeY,
               boxX - static_cast<int>(wholeX),
               boxY - static_cast<int>(wholeY),
               width,
               height,
               {}};
}

std::size_t LayerCache::KeyHash::operator()(const Key& key) const {
    // The content hash already tells most layers apart; the rest mixes in
    // what differs between copies of one drawing.
    std::uint64_t h = key.hash;
    const auto mix = [&h](std::uint64_t value) { h = (h ^ value) * 0x100000001B3ull; };
    for (double v :
         {key.xx, key.yx, key.xy, key.yy, key.fractionX, key.fractionY, key.outer.redMultiplier,
          key.outer.greenMultiplier, key.outer.blueMultiplier, key.outer.alphaMultiplier, key.outer.redOffset,
          key.outer.greenOffset, key.outer.blueOffset, key.outer.alphaOffset}) {
        mix(std::bit_cast<std::uint64_t>(v));
    }
    for (int v : {key.offsetX, key.offsetY, key.width, key.height}) {
        mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    }
    return static_cast<std::size_t>(h);
}

std::shared_ptr<Image> LayerCache::find(const Key& key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        return nullptr;
    }
    // The stamp restarts the idle count and shields the layer from this frame's trim.
    it->second.lastUsed = frame_;
    return it->second.layer;
}

void LayerCache::store(const Key& key, std::shared_ptr<Image> layer) {
    layer->finish();
    // Counted before the insert; if the key was already there, the replaced layer's bytes are
    // taken off again below.
    bytes_ += bytesOf(*layer);
    const auto [it, added] = entries_.try_emplace(key, Entry{layer, frame_});
    if (!added) {
        bytes_ -= bytesOf(*it->second.layer);
        it->second = Entry{std::move(layer), frame_};
    }
}

void LayerCache::endFrame() {
    std::erase_if(entries_, [this](const auto& entry) {
        // A layer last used in frame 10 goes at the end of frame 70.
        const bool idle = frame_ - entry.second.lastUsed >= idleFrames;
        if (idle) {
            bytes_ -= bytesOf(*entry.second.layer);
        }
        return idle;
    });
    // Trimming comes before the frame number advances, because it spares entries stamped with the
    // current one. The total can therefore stay over budget when this frame's layers alone exceed
    // it.
    trimToBudget();
    ++frame_;
}

std::size_t LayerCache::bytesOf(const Image& image) {
    return static_cast<std::size_t>(image.stride()) * static_cast<std::size_t>(image.height());
}

void LayerCache::trimToBudget() {
    if (bytes_ <= budgetBytes) {
        return;
    }
    std::vector<std::pair<std::uint64_t, Key>> byAge;
    byAge.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        // What this frame drew stays: it is what shows.
        if (entry.lastUsed != frame_) {
            byAge.emplace_back(entry.lastUsed, key);
        }
    }
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [age, key] : byAge) {
        if (bytes_ <= budgetBytes) {
            break;
        }
        const auto it = entries_.find(key);
        bytes_ -= bytesOf(*it->second.layer);
        entries_.erase(it);
    }
}

} // namespace render
