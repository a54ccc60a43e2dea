#pragma once

#include "runtime/display/Node.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace runtime {

// A node with ordered children: later children lie on top.
class Container : public Node {
public:
    Container() = default;
    ~Container() override;

    const Container* asContainer() const override { return this; }
    Container* asContainer() override { return this; }

    // Adds on top; a child that has a parent leaves it first (re-parenting).
    void addChild(std::shared_ptr<Node> child);
    // Index 0 is the bottom; an index past the end adds on top.
    void addChildAt(std::shared_ptr<Node> child, std::size_t index);
    // False (and logged) when the node is not a child of this container.
    bool removeChild(const Node* child);
    bool removeChild(const std::shared_ptr<Node>& child) { return removeChild(child.get()); }
    std::shared_ptr<Node> removeChildAt(std::size_t index);
    void removeAllChildren();

    // First child with this instance name, or null.
    std::shared_ptr<Node> childByName(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> childAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(childByName(name));
    }
    // Follows a dotted path of instance names ("coin.faceA.bet"); null when any step is missing.
    std::shared_ptr<Node> findPath(std::string_view path) const;
    std::shared_ptr<Node> childAt(std::size_t index) const;
    std::size_t numChildren() const { return children_.size(); }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }

    // The node itself or any descendant.
    bool contains(const Node* node) const;
    std::optional<std::size_t> indexOf(const Node* child) const;
    void setChildIndex(const Node* child, std::size_t index);
    void swapChildren(const Node* a, const Node* b);
    void swapChildrenAt(std::size_t a, std::size_t b);

    Rect localBounds() const override;

protected:
    void attachToStage(Stage* stage) override;

private:
    bool acceptsChild(const std::shared_ptr<Node>& child) const;
    void detach(std::size_t index);

    std::vector<std::shared_ptr<Node>> children_;
};

} // namespace runtime
