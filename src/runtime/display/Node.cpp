/*
 * Property setters store a new value and report it through markChanged or markShowingChanged,
 * which stamp the node and its ancestors and ask the stage for a redraw when the change can show.
 * Matrices and bounds are worked out on demand by multiplying local matrices up the parent chain,
 * so a change to an ancestor needs no update in its descendants. Bubbling and stage changes run
 * handlers midway, which is why the order of steps matters there.
 */
#include "runtime/display/Node.h"

#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace runtime {

namespace {

// Keeps NaN and infinity out of the matrices. NaN also differs from itself, so the setters'
// comparisons would report a change on each call.
bool finite(double value, std::string_view property) {
    if (std::isfinite(value)) {
        return true;
    }
    Log::warn("Node", "set", std::string(property) + " ignored: not a finite number");
    return false;
}

} // namespace

Node::~Node() {
    // The mask is shared and may outlive this node; with the flag cleared it draws and takes taps
    // as an ordinary node again.
    if (mask_) {
        mask_->isMask_ = false;
        mask_->stampChange();
    }
}

void Node::setX(double x) {
    if (finite(x, "x") && x != x_) {
        x_ = x;
        markChanged();
    }
}

void Node::setY(double y) {
    if (finite(y, "y") && y != y_) {
        y_ = y;
        markChanged();
    }
}

void Node::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void Node::setScaleX(double scale) {
    if (finite(scale, "scaleX") && scale != scaleX_) {
        scaleX_ = scale;
        markChanged();
    }
}

void Node::setScaleY(double scale) {
    if (finite(scale, "scaleY") && scale != scaleY_) {
        scaleY_ = scale;
        markChanged();
    }
}

void Node::setScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setRotation(double degrees) {
    if (finite(degrees, "rotation") && degrees != rotation_) {
        rotation_ = degrees;
        markChanged();
    }
}

void Node::setAlpha(double alpha) {
    if (!finite(alpha, "alpha")) {
        return;
    }
    // Clamping comes after the finite check because std::clamp lets NaN through.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha != alpha_) {
        alpha_ = alpha;
        // markChanged would not do here: once alpha is 0, shows() is false, and the node's
        // disappearance would never be drawn.
        markShowingChanged();
    }
}

void Node::setVisible(bool visible) {
    if (visible != visible_) {
        visible_ = visible;
        markShowingChanged();
    }
}

void Node::removeFromParent() {
    if (parent_ != nullptr) {
        parent_->removeChild(this);
    }
}

Rect Node::boundsIn(const Node* space) const {
    Matrix toSpace = globalMatrix();
    if (space != nullptr) {
        const auto fromGlobal = space->globalMatrix().inverted();
        // A space scaled to nothing has no inverse, so there is no place in it to report and the
        // result is an empty box.
        if (!fromGlobal) {
            return Rect{};
        }
        toSpace = *fromGlobal * toSpace;
    }
    return toSpace.apply(localBounds());
}

bool Node::overlaps(const Node& a, const Node& b) {
    return a.boundsIn(nullptr).intersects(b.boundsIn(nullptr));
}

double Node::width() const {
    const Rect bounds = localMatrix().apply(localBounds());
    return bounds.empty ? 0.0 : bounds.width;
}

double Node::height() const {
    const Rect bounds = localMatrix().apply(localBounds());
    return bounds.empty ? 0.0 : bounds.height;
}

void Node::setWidth(double width) {
    const Rect bounds = localBounds();
    if (!finite(width, "width") || bounds.empty || bounds.width == 0) {
        return;
    }
    // localBounds leaves out the node's own scale, so the quotient is the new scale itself.
    // Content 50 wide set to 100 gives 2, or -2 if the node was mirrored.
    setScaleX(std::copysign(width / bounds.width, scaleX_));
}

void Node::setHeight(double height) {
    const Rect bounds = localBounds();
    if (!finite(height, "height") || bounds.empty || bounds.height == 0) {
        return;
    }
    setScaleY(std::copysign(height / bounds.height, scaleY_));
}

void Node::setWidthKeepAspect(double width) {
    setWidth(width);
    setScaleY(std::copysign(std::abs(scaleX_), scaleY_));
}

void Node::setHeightKeepAspect(double height) {
    setHeight(height);
    setScaleX(std::copysign(std::abs(scaleY_), scaleX_));
}

Matrix Node::localMatrix() const {
    return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_);
}

Matrix Node::globalMatrix() const {
    Matrix result = localMatrix();
    for (const Node* up = parent_; up != nullptr; up = up->parent_) {
        // The parent goes on the left, so a point passes through the child's transform first and
        // the outermost one last.
        result = up->localMatrix() * result;
    }
    return result;
}

Point Node::localToGlobal(Point local) const {
    return globalMatrix().apply(local);
}

Point Node::globalToLocal(Point global) const {
    const auto inverse = globalMatrix().inverted();
    // A node scaled to nothing has no inside; every point maps to its origin.
    return inverse ? inverse->apply(global) : Point{};
}

void Node::setMask(std::shared_ptr<Node> mask) {
    // HitTester::covers asks a node's mask in turn, so a node masking itself would recurse without
    // end.
    if (mask.get() == this) {
        Log::warn("Node", "setMask", "a node cannot mask itself; ignored");
        return;
    }
    if (mask_) {
        mask_->isMask_ = false;
        // The mask may sit in another branch, whose ancestors the markChanged below does not
        // stamp.
        mask_->stampChange();
    }
    mask_ = std::move(mask);
    if (mask_) {
        mask_->isMask_ = true;
        mask_->stampChange();
    }
    markChanged();
}

void Node::setColorTransform(const ColorTransform& transform) {
    if (transform != colorTransform_) {
        colorTransform_ = transform;
        markChanged();
    }
}

void Node::setFilters(std::vector<Filter> filters) {
    filters_ = std::move(filters);
    // Filters are not compared, so setting an equal list still counts as a change.
    markChanged();
}

void Node::removeField(std::string_view key) {
    const auto it = fields_.find(key);
    if (it != fields_.end()) {
        fields_.erase(it);
    }
}

std::uint64_t Node::nextStamp() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough, as callers need only distinct numbers and read no other data
    // through the counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Node::stampChange() {
    const std::uint64_t stamp = nextStamp();
    for (Node* node = this; node != nullptr; node = node->parent_) {
        node->changeStamp_ = stamp;
    }
}

void Node::markChanged() {
    stampChange();
    // The stamp has moved on already, even for a hidden node. needsRedraw is asked before shows()
    // to spare the walk up the tree when a redraw is already due.
    if (stage_ != nullptr && !stage_->needsRedraw() && shows()) {
        stage_->requestRedraw();
    }
}

void Node::markShowingChanged() {
    stampChange();
    // The node's own state is left out, so hiding it and showing it both ask for a redraw,
    // provided the ancestors show.
    if (stage_ != nullptr && !stage_->needsRedraw() && (isMask_ || parent_ == nullptr || parent_->shows())) {
        stage_->requestRedraw();
    }
}

bool Node::shows() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        // A mask draws, as a mask, wherever it sits and whether or not it is visible.
        if (node->isMask_) {
            return true;
        }
        if (!node->visible_ || node->alpha_ <= 0) {
            return false;
        }
    }
    return true;
}

void Node::dispatchBubbling(Event& event) {
    // The route is fixed before any handler runs, so moving a node during the dispatch does not
    // change who hears the event.
    std::vector<Node*> path{this};
    if (event.bubbles()) {
        for (Container* up = parent_; up != nullptr; up = up->parent()) {
            path.push_back(up);
        }
    }
    // Handlers may remove or drop any node on the way; owned ones stay alive
    // until the dispatch ends (a stage made on the stack needs no keeping).
    std::vector<std::shared_ptr<Node>> keepAlive;
    for (Node* node : path) {
        if (auto owned = node->weak_from_this().lock()) {
            keepAlive.push_back(std::move(owned));
        }
    }
    event.setTarget(this);
    for (Node* node : path) {
        node->dispatchEvent(event);
        if (event.propagationStopped()) {
            break;
        }
    }
}

void Node::attachToStage(Stage* stage) {
    if (stage == stage_) {
        return;
    }
    const bool leaving = stage_ != nullptr;
    if (leaving) {
        // Sent while stage_ still holds the old stage, so handlers can reach it through stage().
        dispatchEvent(EventType::removedFromStage);
    }
    stage_ = stage;
    if (stage_ != nullptr) {
        // Needs the new stage_ in place, since markChanged asks that stage for the redraw.
        markChanged();
        dispatchEvent(EventType::addedToStage);
    }
}

} // namespace runtime
