/*
 * Keeps an ordered list of shared children in step with their parent pointers and with the stage
 * they are on. Adding links a child first and then passes the stage down; removing takes the child
 * off the stage first and then unlinks it. Listeners can change the tree during these steps, so
 * the code looks things up again or walks copies instead of relying on earlier indexes.
 */
#include "runtime/display/Container.h"

#include "runtime/core/Log.h"
#include "runtime/display/ReleaseQueue.h"

#include <algorithm>
#include <string>

namespace runtime {

Container::~Container() {
    // Children may outlive the container through other shared pointers, so their raw parent
    // pointers must not be left dangling.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
}

bool Container::acceptsChild(const std::shared_ptr<Node>& child) const {
    if (!child) {
        Log::warn("Container", "addChild", "null child ignored");
        return false;
    }
    const auto* asContainer = dynamic_cast<const Container*>(child.get());
    // contains walks up from this container, so it catches both adding the container to itself and
    // adding one of its ancestors.
    if (asContainer != nullptr && asContainer->contains(this)) {
        Log::warn("Container", "addChild", "'" + child->name() + "' would contain itself; ignored");
        return false;
    }
    return true;
}

void Container::addChild(std::shared_ptr<Node> child) {
    addChildAt(std::move(child), children_.size());
}

void Container::addChildAt(std::shared_ptr<Node> child, std::size_t index) {
    if (!acceptsChild(child)) {
        return;
    }
    // A child already here is only reordered; it does not leave and rejoin the stage.
    if (child->parent_ == this) {
        setChildIndex(child.get(), index);
        return;
    }
    if (child->parent_ != nullptr) {
        child->parent_->removeChild(child.get());
    }
    // Clamped only now, after the old parent has let go, because that step can run listeners that
    // alter children_.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    // Set before attaching, so that code run while the child joins the stage already finds it in
    // place.
    child->parent_ = this;
    child->attachToStage(stage());
    markChanged();
}

void Container::detach(std::size_t index) {
    // This reference keeps the child alive once the list entry is erased.
    std::shared_ptr<Node> child = children_[index];
    // Done while the child is still linked, so its parent can be reached as it leaves the stage.
    child->attachToStage(nullptr);
    // The removed-from-stage listeners may already have moved it.
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
    }
    markChanged();
    // Passes the reference on to ReleaseQueue rather than letting it end with this function.
    ReleaseQueue::hold(std::move(child));
}

bool Container::removeChild(const Node* child) {
    const auto index = indexOf(child);
    if (!index) {
        Log::warn("Container", "removeChild",
                  "'" + (child ? child->name() : std::string("null")) + "' is not a child of '" + name() +
                      "'");
        return false;
    }
    detach(*index);
    return true;
}

std::shared_ptr<Node> Container::removeChildAt(std::size_t index) {
    if (index >= children_.size()) {
        Log::warn("Container", "removeChildAt", "index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    auto child = children_[index];
    detach(index);
    return child;
}

void Container::removeAllChildren() {
    // Takes children from the top and tests the live list each time, since detaching may change
    // it.
    while (!children_.empty()) {
        detach(children_.size() - 1);
    }
}

std::shared_ptr<Node> Container::childByName(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

std::shared_ptr<Node> Container::findPath(std::string_view path) const {
    const Container* current = this;
    std::shared_ptr<Node> found;
    while (true) {
        const auto dot = path.find('.');
        // For "coin.faceA.bet" the steps look up coin, then faceA inside it, then bet. With no dot
        // left, substr takes the whole rest and this is the last step.
        found = current->childByName(path.substr(0, dot));
        if (!found || dot == std::string_view::npos) {
            return found;
        }
        current = dynamic_cast<const Container*>(found.get());
        // A node without children in the middle of the path ends the search.
        if (current == nullptr) {
            return nullptr;
        }
        path.remove_prefix(dot + 1);
    }
}

std::shared_ptr<Node> Container::childAt(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

bool Container::contains(const Node* node) const {
    for (const Node* up = node; up != nullptr; up = up->parent()) {
        if (up == this) {
            return true;
        }
    }
    return false;
}

std::optional<std::size_t> Container::indexOf(const Node* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            return i;
        }
    }
    return std::nullopt;
}

void Container::setChildIndex(const Node* child, std::size_t index) {
    const auto from = indexOf(child);
    if (!from) {
        Log::warn("Container", "setChildIndex", "not a child of '" + name() + "'");
        return;
    }
    auto moving = children_[*from];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(*from));
    // The index counts after the removal, so it is the final position: moving A to 2 in [A, B, C]
    // gives [B, C], then [B, C, A].
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(moving));
    markChanged();
}

void Container::swapChildren(const Node* a, const Node* b) {
    const auto first = indexOf(a);
    const auto second = indexOf(b);
    if (!first || !second) {
        Log::warn("Container", "swapChildren", "both nodes must be children of '" + name() + "'");
        return;
    }
    swapChildrenAt(*first, *second);
}

void Container::swapChildrenAt(std::size_t a, std::size_t b) {
    if (a >= children_.size() || b >= children_.size()) {
        Log::warn("Container", "swapChildrenAt", "index out of range");
        return;
    }
    std::swap(children_[a], children_[b]);
    markChanged();
}

Rect Container::localBounds() const {
    Rect bounds = contentBounds();
    for (const auto& child : children_) {
        if (child->visible()) {
            // A child's bounds are in its own space and must go through its matrix before being
            // united with the others. Hidden children take up no room.
            bounds = bounds.united(child->localMatrix().apply(child->localBounds()));
        }
    }
    return bounds;
}

void Container::attachToStage(Stage* stage) {
    if (stage == this->stage()) {
        return;
    }
    // Children leave before their parent and join after it, as each sees the stage.
    if (stage == nullptr) {
        // Walks a copy, because listeners may add or remove children; the copy also keeps the
        // nodes alive meanwhile.
        const auto snapshot = children_;
        for (const auto& child : snapshot) {
            child->attachToStage(nullptr);
        }
        Node::attachToStage(nullptr);
        return;
    }
    Node::attachToStage(stage);
    const auto snapshot = children_;
    for (const auto& child : snapshot) {
        // An earlier child's arrival may have moved this one out, and its new parent then decides
        // its stage.
        if (child->parent_ == this) {
            // Reads the stage anew instead of using the argument, since a listener may have taken
            // this container off it.
            child->attachToStage(this->stage());
        }
    }
}

} // namespace runtime
