/*
 * Builds display nodes from one art file's data. A clip is made over a Timeline that is worked out
 * once for each symbol and shared by its clips; the timeline holds a factory for each child, and
 * running one leads through createChild, for nested symbols back to createSymbol.
 * ArtLibrary::addFile fills outside_ and exports_ before the file is used. The file must be owned
 * by a shared_ptr, since the factories hold it weakly.
 */
#include "runtime/art/ArtFile.h"

#include "runtime/art/PrimitiveBuilder.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"

#include <algorithm>

namespace runtime {

// Timelines are keyed by the addresses of symbols in data_, and factories refer to its children,
// so data_ must not change after this.
ArtFile::ArtFile(art::ArtFileData data, Bitmaps bitmaps)
    : data_(std::move(data))
    , bitmaps_(std::move(bitmaps)) {}

std::shared_ptr<Clip> ArtFile::createRoot() const {
    return createSymbol(data_.root);
}

bool ArtFile::hasClass(std::string_view name) const {
    return exports_.find(name) != exports_.end();
}

std::shared_ptr<Node> ArtFile::createClass(std::string_view name) const {
    const auto it = exports_.find(name);
    if (it == exports_.end()) {
        Log::warn("ArtFile", "createClass", "the file exports no class \"" + std::string(name) + "\"");
        return std::make_shared<Clip>();
    }
    auto node = it->second();
    // A registered factory may return null; callers still get a clip.
    return node ? node : std::make_shared<Clip>();
}

std::vector<std::string> ArtFile::classNames() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : exports_) {
        names.push_back(name);
    }
    return names;
}

std::shared_ptr<Clip> ArtFile::createSymbol(const art::SymbolDef& symbol) const {
    return std::make_shared<Clip>(timelineOf(symbol));
}

std::shared_ptr<Node> ArtFile::createNamed(const std::string& name) const {
    if (const auto it = outside_.find(name); it != outside_.end()) {
        return it->second();
    }
    // Checked when the file joined: every other name is one of its own symbols.
    return createSymbol(*data_.find(name));
}

std::shared_ptr<Node> ArtFile::createChild(const art::ChildDef& child) const {
    std::shared_ptr<Node> node;
    switch (child.kind) {
    case art::ChildDef::Kind::Symbol:
        node = createNamed(child.symbol);
        break;
    case art::ChildDef::Kind::Shape:
        node = PrimitiveBuilder::shape(child.shape);
        break;
    case art::ChildDef::Kind::Text:
        node = PrimitiveBuilder::text(child.text);
        break;
    case art::ChildDef::Kind::Bitmap:
        // at() throws for a missing name, so bitmaps_ must hold every file that a bitmap child
        // names.
        node = std::make_shared<Bitmap>(bitmaps_.at(child.bitmap.file), true);
        break;
    }
    if (node && !child.keys.front().second.filters.empty()) {
        node->setFilters(PrimitiveBuilder::filters(child.keys.front().second.filters));
    }
    return node;
}

std::shared_ptr<const Timeline> ArtFile::timelineOf(const art::SymbolDef& symbol) const {
    if (const auto it = timelines_.find(&symbol); it != timelines_.end()) {
        return it->second;
    }
    auto timeline = std::make_shared<Timeline>();
    // The clips made from this timeline may outlive the file's last owner;
    // then their instances can no longer be made and are left out.
    const std::weak_ptr<const ArtFile> self = weak_from_this();
    for (const auto& child : symbol.children) {
        // The reference to child points into the file's data, so it is used only once lock() has
        // succeeded, which also keeps the file alive during the call.
        timeline->instances.push_back({child.name, [self, &child]() -> std::shared_ptr<Node> {
                                           const auto file = self.lock();
                                           return file ? file->createChild(child) : nullptr;
                                       }});
    }
    // Frames count from 1 but are stored from index 0: a child present on 2 to 4 is placed in
    // frames[1] to frames[3]. Its index i ties each placement to its entry in instances.
    for (int number = 1; number <= symbol.frameCount; ++number) {
        Timeline::Frame frame;
        for (std::size_t i = 0; i < symbol.children.size(); ++i) {
            if (symbol.children[i].presentOn(number)) {
                frame.placements.push_back(
                    {i, PrimitiveBuilder::props(symbol.children[i].placementAt(number))});
            }
        }
        // The binary search needs stops in ascending order.
        frame.stop = std::binary_search(symbol.stops.begin(), symbol.stops.end(), number);
        for (const auto& [label, labelled] : symbol.labels) {
            // When two labels name the same frame, the first in the map's sorted order stays:
            // "idle" wins over "start".
            if (labelled == number && frame.label.empty()) {
                frame.label = label;
            }
        }
        timeline->frames.push_back(std::move(frame));
    }
    timelines_.emplace(&symbol, timeline);
    return timeline;
}

} // namespace runtime
