/*
 * Compares the tree of shown nodes with the tree kept from the last frame and turns the
 * differences into a short list of rectangles to draw again. compare lists the stage's children,
 * diffChildren pairs them with the old ones, and diff decides for each pair whether to keep,
 * descend or damage both boxes. placed and shownChildren create entries without a box, so each
 * entry must go through build or diff before its box is read. Boxes gather in damage_, which
 * merged reduces to rectangles within the frame.
 */
#include "render/DamageTracker.h"

#include "render/Filters.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <unordered_map>

namespace render {

namespace {

// Past this many rectangles, clipping to each costs more than drawing the
// space between them.
constexpr std::size_t maxRects = 32;
// Far off the device a box only needs to stay off it.
constexpr double farOff = 1 << 24;

bool invertible(const runtime::Matrix& m) {
    // A scale of zero makes the determinant 0 and flattens the node to nothing, and a NaN or
    // infinite entry fails the finite tests.
    const double determinant = m.a * m.d - m.b * m.c;
    return determinant != 0 && std::isfinite(determinant) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

std::int64_t areaOf(const DeviceRect& rect) {
    return static_cast<std::int64_t>(rect.width) * rect.height;
}

DeviceRect rectOf(const cairo_rectangle_int_t& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

double filterReach(const runtime::Node& node) {
    double reach = 0;
    for (const auto& filter : node.filters()) {
        // Reaches add up, so filters reaching 6 and 3 pixels allow for 9, as when one spreads the
        // output of the other.
        reach += Filters::reach(filter);
    }
    return reach;
}

// How far a node's own drawing reaches past its bounds: its filters and a
// text's outline.
double ownReach(const runtime::Node& node) {
    const auto* text = dynamic_cast<const runtime::TextField*>(&node);
    return filterReach(node) + (text != nullptr ? text->format().outlineWidth + 1 : 0);
}

DeviceRect grownBy(const DeviceRect& box, double reach) {
    if (box.empty() || reach <= 0) {
        return box;
    }
    const int by = static_cast<int>(std::ceil(reach));
    return {box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by};
}

} // namespace

DeviceRect DamageTracker::boxOf(const runtime::Rect& local, const runtime::Matrix& device, double reach) {
    if (local.empty) {
        return {};
    }
    // Edges round outwards so that partly covered pixels count: 6.3 to 24.6 after growing becomes
    // 6 to 25, a width of 19.
    const runtime::Rect onDevice = device.apply(local).grown(margin + reach);
    const double left = std::floor(onDevice.x);
    const double top = std::floor(onDevice.y);
    const double right = std::ceil(onDevice.right());
    const double bottom = std::ceil(onDevice.bottom());
    // Written as a negated test so that a NaN edge, which fails each comparison, also gives the
    // empty box.
    if (!(left < farOff && top < farOff && right > -farOff && bottom > -farOff)) {
        return {};
    }
    // Clamping keeps the conversion to int defined for huge values, and the width at most 2^25.
    const auto near = [](double v) { return static_cast<int>(std::clamp(v, -farOff, farOff)); };
    return {near(left), near(top), near(right) - near(left), near(bottom) - near(top)};
}

DeviceRect DamageTracker::united(const DeviceRect& a, const DeviceRect& b) {
    // An empty box must not take part: its 0,0 origin would stretch a union with a box at 10,10 to
    // the corner.
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

DeviceRect DamageTracker::groupBox(const Shown& group) {
    const runtime::Node& node = *group.node;
    DeviceRect box = boxOf(node.contentBounds(), group.device, 0);
    for (const auto& child : group.children) {
        box = united(box, child.box);
    }
    // A group's filters work on the picture of all of it.
    return grownBy(box, filterReach(node));
}

std::vector<DeviceRect> DamageTracker::compare(const Scene& scene) {
    scene_ = &scene;
    damage_.clear();
    const runtime::Stage& stage = scene.stage;
    Shown now;
    now.children = shownChildren(stage, {}, stage.colorTransform());
    if (known_) {
        diffChildren(last_, now);
    } else {
        // With nothing to compare, boxes are still built, because the next comparison needs them
        // as its old state.
        for (auto& child : now.children) {
            build(child);
        }
        damage(scene.frame);
    }
    for (const auto& box : scene.redraw) {
        damage(box);
    }
    // diff has moved unchanged subtrees out of last_, so the old list is no longer whole and must
    // be replaced here.
    last_ = std::move(now.children);
    known_ = true;
    scene_ = nullptr;
    return merged(scene.frame);
}

std::optional<DamageTracker::Shown> DamageTracker::placed(const runtime::Node& node,
                                                          const runtime::Matrix& parent,
                                                          const runtime::ColorTransform& colour) const {
    // What the renderer passes over draws nothing.
    const runtime::Matrix local = node.localMatrix();
    // A node left out here looks removed to diffChildren, so hiding it damages its old box.
    if (!node.visible() || scene_->masks.contains(&node) || node.alpha() <= 0 || !invertible(local)) {
        return std::nullopt;
    }
    Shown drawn;
    drawn.node = &node;
    drawn.device = parent * local;
    drawn.colour = colour.concat(node.colorTransform());
    // Kept per node, not multiplied down; a changed alpha on a group is caught at the group
    // itself.
    drawn.alpha = node.alpha();
    drawn.filters = node.filters();
    drawn.content = scene_->hashes.of(node, drawn.colour, scene_->focus);
    return drawn;
}

std::vector<DamageTracker::Shown> DamageTracker::shownChildren(const runtime::Container& container,
                                                               const runtime::Matrix& device,
                                                               const runtime::ColorTransform& colour) const {
    std::vector<Shown> shown;
    shown.reserve(container.children().size());
    for (const auto& child : container.children()) {
        if (auto drawn = placed(*child, device, colour)) {
            shown.push_back(std::move(*drawn));
        }
    }
    return shown;
}

void DamageTracker::build(Shown& drawn) const {
    const runtime::Node& node = *drawn.node;
    const auto* container = node.asContainer();
    if (container == nullptr) {
        drawn.box = boxOf(node.contentBounds(), drawn.device, ownReach(node));
        return;
    }
    drawn.children = shownChildren(*container, drawn.device, drawn.colour);
    // Children first, as groupBox reads their boxes.
    for (auto& child : drawn.children) {
        build(child);
    }
    drawn.box = groupBox(drawn);
}

bool DamageTracker::samePlacement(const Shown& a, const Shown& b) {
    return a.device == b.device && a.colour == b.colour && a.alpha == b.alpha && a.filters == b.filters;
}

void DamageTracker::diff(Shown& old, Shown& now) {
    // Two unknown fingerprints compare equal, so old.content is tested first. Colour needs no test
    // of its own because the fingerprint was taken under it.
    if (old.content && old.content == now.content && old.device == now.device && old.alpha == now.alpha) {
        now.box = old.box;
        now.children = std::move(old.children);
        return;
    }
    // A group drawn as before, in the same place, changed only in its
    // children; a mask's look is not known here, so a masked group is
    // taken whole.
    const auto* container = now.node->asContainer();
    if (container != nullptr && !container->mask() && samePlacement(old, now)) {
        now.children = shownChildren(*container, now.device, now.colour);
        diffChildren(old.children, now);
        now.box = groupBox(now);
        return;
    }
    // The old place must be cleared and the new one drawn, even when the two overlap.
    damage(old.box);
    build(now);
    damage(now.box);
}

void DamageTracker::diffChildren(std::vector<Shown>& old, Shown& now) {
    auto& children = now.children;
    const bool sameList = old.size() == children.size() &&
                          std::equal(old.begin(), old.end(), children.begin(),
                                     [](const Shown& a, const Shown& b) { return a.node == b.node; });
    if (sameList) {
        // Same nodes in the same order pair up by position, without the cost of an index.
        for (std::size_t i = 0; i < old.size(); ++i) {
            diff(old[i], children[i]);
        }
        return;
    }
    // Children kept in the same order are compared; one added, removed or
    // put in another place among them changes its boxes, where everything
    // is drawn again in order.
    std::unordered_map<const runtime::Node*, std::size_t> index;
    for (std::size_t i = 0; i < old.size(); ++i) {
        index.emplace(old[i].node, i);
    }
    std::vector<bool> kept(old.size(), false);
    std::size_t next = 0;
    for (auto& child : children) {
        const auto it = index.find(child.node);
        // Only matches that move forward count. From A B C to A C B, A and C are paired and next
        // becomes 3, so B at 1 is built as new and its old box is damaged below.
        if (it != index.end() && it->second >= next) {
            diff(old[it->second], child);
            kept[it->second] = true;
            next = it->second + 1;
        } else {
            build(child);
            damage(child.box);
        }
    }
    for (std::size_t i = 0; i < old.size(); ++i) {
        // These were removed, hidden or moved back, and what lay under them must show again.
        if (!kept[i]) {
            damage(old[i].box);
        }
    }
}

void DamageTracker::damage(const DeviceRect& box) {
    if (!box.empty()) {
        damage_.push_back(box);
    }
}

std::vector<DeviceRect> DamageTracker::merged(const DeviceRect& frame) const {
    // The region joins overlapping boxes into disjoint rectangles, so the areas summed below count
    // no pixel twice.
    cairo_region_t* region = cairo_region_create();
    for (const auto& box : damage_) {
        const cairo_rectangle_int_t rect{box.x, box.y, box.width, box.height};
        cairo_region_union_rectangle(region, &rect);
    }
    const cairo_rectangle_int_t whole{frame.x, frame.y, frame.width, frame.height};
    cairo_region_intersect_rectangle(region, &whole);
    std::vector<DeviceRect> rects;
    const int count = cairo_region_num_rectangles(region);
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(region, &extents);
    if (static_cast<std::size_t>(count) > maxRects) {
        rects.push_back(rectOf(extents));
    } else {
        for (int i = 0; i < count; ++i) {
            cairo_rectangle_int_t rect;
            cairo_region_get_rectangle(region, i, &rect);
            rects.push_back(rectOf(rect));
        }
    }
    cairo_region_destroy(region);
    std::int64_t area = 0;
    for (const auto& rect : rects) {
        area += areaOf(rect);
    }
    // Most of the frame is drawn as one, with no clip to follow.
    if (area * 4 > areaOf(frame) * 3) {
        // Three quarters is the limit, tested without division: of 10000 pixels, 7500 still keeps
        // the rectangles and 7501 gives the frame.
        return {frame};
    }
    return rects;
}

} // namespace render
