/*
 * Splits a path at its slashes and matches the segments against the tree by a depth-first search
 * that backs up when a branch fails. The search runs first over visible children only, and again
 * with hidden ones allowed if that finds nothing.
 */
#include "host/NodePath.h"

#include "runtime/display/Container.h"

#include <charconv>
#include <optional>
#include <vector>

namespace host {

namespace {

using Segments = std::vector<std::string_view>;

// Empty segments are dropped, so "/menu//play/" gives "menu" and "play". The segments are views
// into the path's text, which must outlive them.
Segments split(std::string_view path) {
    Segments segments;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto segment = path.substr(0, slash);
        if (!segment.empty()) {
            segments.push_back(segment);
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return segments;
}

// "#N" names the N-th child from 0 in stacking order (the order the children are drawn in).
std::optional<std::size_t> childIndex(std::string_view segment) {
    // "#2" gives 2; "#" alone and "#2a" give nothing and are then matched as plain names.
    if (segment.size() < 2 || segment.front() != '#') {
        return std::nullopt;
    }
    std::size_t value = 0;
    const auto digits = segment.substr(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// Keeps only a reference to the segments, so they must outlive it. With hidden nodes not allowed,
// a hidden child closes off everything beneath it; the root's own visibility is not tested.
class Search {
public:
    Search(const Segments& segments, bool hiddenAllowed)
        : segments_(segments)
        , hiddenAllowed_(hiddenAllowed) {}

    // The index counts the segments already matched; when it reaches the end, this node is the
    // answer.
    std::shared_ptr<runtime::Node> from(const std::shared_ptr<runtime::Node>& node, std::size_t index) const {
        if (index == segments_.size()) {
            return node;
        }
        if (segments_[index] == "**") {
            if (auto found = from(node, index + 1)) {
                return found;
            }
            for (const auto& child : ordered(*node)) {
                if (auto found = from(child, index)) {
                    return found;
                }
            }
            return nullptr;
        }
        if (const auto position = childIndex(segments_[index])) {
            const auto* container = dynamic_cast<const runtime::Container*>(node.get());
            auto child = container != nullptr ? container->childAt(*position) : nullptr;
            // The position counts hidden children too, so "#1" means the same child in both
            // passes; the first pass refuses it if it is hidden.
            if (!child || (!hiddenAllowed_ && !child->visible())) {
                return nullptr;
            }
            return from(child, index + 1);
        }
        for (const auto& child : ordered(*node)) {
            if (child->name() == segments_[index]) {
                // A child with the right name but no match below it doesn't end the search: the
                // next one of that name gets its turn.
                if (auto found = from(child, index + 1)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

private:
    // Children that show first, in stacking order, then (when allowed) the hidden ones.
    std::vector<std::shared_ptr<runtime::Node>> ordered(const runtime::Node& node) const {
        std::vector<std::shared_ptr<runtime::Node>> out;
        const auto* container = dynamic_cast<const runtime::Container*>(&node);
        if (container == nullptr) {
            return out;
        }
        for (bool wantVisible : {true, false}) {
            if (!wantVisible && !hiddenAllowed_) {
                break;
            }
            for (const auto& child : container->children()) {
                if (child->visible() == wantVisible) {
                    out.push_back(child);
                }
            }
        }
        return out;
    }

    const Segments& segments_;
    bool hiddenAllowed_;
};

} // namespace

std::shared_ptr<runtime::Node> NodePath::resolve(const std::shared_ptr<runtime::Node>& root,
                                                 std::string_view path) {
    const Segments segments = split(path);
    // A path without segments, such as "/", finds nothing rather than the root.
    if (!root || segments.empty()) {
        return nullptr;
    }
    // A match that shows anywhere beats a hidden one found earlier.
    if (auto shown = Search(segments, false).from(root, 0)) {
        return shown;
    }
    return Search(segments, true).from(root, 0);
}

} // namespace host
