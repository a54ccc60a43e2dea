#pragma once

#include "runtime/core/EventTarget.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Filter.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Rect.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class Container;
class Stage;

// Anything on the display list. Nodes are owned by shared_ptr (make them with
// std::make_shared); a parent holds its children, a child knows its parent
// only by a plain pointer. Every visible change marks the stage for redraw.
class Node : public EventTarget, public std::enable_shared_from_this<Node> {
public:
    Node() = default;
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    // A negative scale mirrors along that axis.
    void setScaleX(double scale);
    void setScaleY(double scale);
    void setScale(double scale);
    void setRotation(double degrees);
    // Kept within 0..1. A node at alpha 0 still takes taps.
    void setAlpha(double alpha);
    // A hidden node neither draws nor takes taps.
    void setVisible(bool visible);

    // Whether the node itself takes taps; when not, they pass to what lies beneath.
    bool tappable() const { return tappable_; }
    void setTappable(bool tappable) { tappable_ = tappable; }
    // When false, a tap on any descendant lands on this node instead.
    bool childrenTappable() const { return childrenTappable_; }
    void setChildrenTappable(bool tappable) { childrenTappable_ = tappable; }

    Container* parent() const { return parent_; }
    // Null while the node is not on the stage.
    Stage* stage() const { return stage_; }
    void removeFromParent();

    // The node as a container, or null: the per-frame walks over the whole
    // list ask this of every node, where a dynamic_cast costs a type search.
    virtual const Container* asContainer() const { return nullptr; }
    virtual Container* asContainer() { return nullptr; }

    // The node's own drawing in its own space, children not included.
    virtual Rect contentBounds() const { return Rect{}; }
    // Own drawing and visible children, in the node's own space.
    virtual Rect localBounds() const { return contentBounds(); }
    // The bounds as seen from another node's space; null means the stage's (global) space.
    Rect boundsIn(const Node* space) const;
    // Bounding-box overlap of everything two nodes show, compared in global space.
    static bool overlaps(const Node& a, const Node& b);

    // Measured bounds in the parent's space, scale included. Setting one
    // changes that axis's scale, keeping any mirroring.
    double width() const;
    double height() const;
    void setWidth(double width);
    void setHeight(double height);
    // Sized by one side, the other axis taking the same scale.
    void setWidthKeepAspect(double width);
    void setHeightKeepAspect(double height);

    Matrix localMatrix() const;
    Matrix globalMatrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // Only the mask's drawn area shows; the mask itself is not drawn.
    const std::shared_ptr<Node>& mask() const { return mask_; }
    void setMask(std::shared_ptr<Node> mask);
    // A node serving as another's mask is neither drawn nor hit, even where it sits in the tree.
    bool isMask() const { return isMask_; }

    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& transform);
    void setTint(std::uint32_t rgb, double amount) { setColorTransform(ColorTransform::tint(rgb, amount)); }
    void clearColorTransform() { setColorTransform(ColorTransform{}); }

    const std::vector<Filter>& filters() const { return filters_; }
    void setFilters(std::vector<Filter> filters);
    void clearFilters() { setFilters({}); }
    // The first filter of a kind, for reading or tweening in place; null when absent.
    template <class F>
    F* filterOf() {
        for (auto& filter : filters_) {
            if (auto* found = std::get_if<F>(&filter)) {
                return found;
            }
        }
        return nullptr;
    }
    void filtersChanged() { markChanged(); }

    // Asks the host for a pointing-hand cursor while the pointer is over this node.
    bool handCursor() const { return handCursor_; }
    void setHandCursor(bool hand) { handCursor_ = hand; }

    // Drawing hint only; drawing looks the same either way.
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool cache) { cacheAsBitmap_ = cache; }

    // Record fields the app hangs on a node (a marker's zone index, an entry).
    template <class T>
    void setField(std::string_view key, T value) {
        fields_.insert_or_assign(std::string(key), std::any(std::move(value)));
    }
    // Null when absent or of another type.
    template <class T>
    const T* field(std::string_view key) const {
        const auto it = fields_.find(key);
        return it == fields_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    template <class T>
    T fieldOr(std::string_view key, T fallback) const {
        const T* value = field<T>(key);
        return value ? *value : fallback;
    }
    bool hasField(std::string_view key) const { return fields_.find(key) != fields_.end(); }
    void removeField(std::string_view key);

    // Tells the stage (if any) that the picture is out of date, unless the
    // node is inside a hidden or fully transparent subtree, where a change
    // shows nothing until the subtree shows again (which itself redraws).
    void markChanged();
    // Moves on whenever the node or anything under it changes in a way that
    // can show, hidden or not, and never takes a value it had before in this
    // process: what is worked out from a subtree holds while its stamp does.
    std::uint64_t changeStamp() const { return changeStamp_; }
    // Whether the node and every ancestor draw: visible and not transparent.
    bool shows() const;

    // Dispatches on the target and then, for a bubbling event, on each
    // ancestor up to the stage. Every node on the way is kept alive meanwhile.
    void dispatchBubbling(Event& event);

    // Does the node's own drawing cover this point (own space)? Children are asked separately.
    virtual bool hitsContent(Point local) const { return contentBounds().contains(local); }
    // One step of the node's own timeline; nodes without one do nothing.
    virtual void advanceTimeline() {}

protected:
    friend class Container;
    friend class Stage;
    // Called when the node joins or leaves a stage (null).
    virtual void attachToStage(Stage* stage);

private:
    // After the node's own visibility or alpha changed: only its ancestors decide.
    void markShowingChanged();
    // Gives the node and its ancestors a new stamp.
    void stampChange();
    static std::uint64_t nextStamp();

    std::string name_;
    double x_ = 0;
    double y_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool tappable_ = true;
    bool childrenTappable_ = true;
    bool cacheAsBitmap_ = false;
    bool handCursor_ = false;
    bool isMask_ = false;
    std::uint64_t changeStamp_ = nextStamp();
    Container* parent_ = nullptr;
    Stage* stage_ = nullptr;
    std::shared_ptr<Node> mask_;
    ColorTransform colorTransform_;
    std::vector<Filter> filters_;
    std::map<std::string, std::any, std::less<>> fields_;
};

} // namespace runtime
