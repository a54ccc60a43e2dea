#include "render/LayerCache.h"

#include <cmath>

namespace render {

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
               height};
}

std::shared_ptr<Image> LayerCache::find(const runtime::Node* node, const Key& key) {
    const auto it = entries_.find(node);
    if (it == entries_.end() || !(it->second.key == key)) {
        return nullptr;
    }
    it->second.used = true;
    return it->second.layer;
}

void LayerCache::store(const runtime::Node* node, const Key& key, std::shared_ptr<Image> layer) {
    entries_.insert_or_assign(node, Entry{key, std::move(layer), true});
}

void LayerCache::endFrame() {
    std::erase_if(entries_, [](auto& entry) { return !entry.second.used; });
    for (auto& [node, entry] : entries_) {
        entry.used = false;
    }
}

} // namespace render
