#pragma once

#include "render/SubtreeHash.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Filter.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Node.h"

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace runtime {
class Container;
class Stage;
} // namespace runtime

namespace render {

// A rectangle of whole pixels on the device.
struct DeviceRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const DeviceRect&) const = default;
};

// Finds the parts of the picture a new frame changes. Each shown node's
// look (what its subtree draws, where on the device, in what colours) and
// its box on the device are kept from the frame before; a subtree that
// looks the same is passed over whole, a group that stays where it was is
// searched child by child, and anything else gives the box where it was
// and the box where it is now.
class DamageTracker {
public:
    // What decides whether a node shows and how it looks.
    struct Scene {
        const runtime::Stage& stage;
        SubtreeHash& hashes;
        const runtime::Node* focus;
        const std::unordered_set<const runtime::Node*>& masks;
        DeviceRect frame;
        // Drawn again whatever the comparison finds: groups shown on whole
        // pixels that have since changed in place, and may change only in part.
        const std::vector<DeviceRect>& redraw;
    };

    // The rectangles of the frame to draw again since the last comparison
    // (all of the frame the first time, or after forget()), none when
    // nothing shows a change; few and apart, or the whole frame when they
    // would cover most of it.
    std::vector<DeviceRect> compare(const Scene& scene);
    void forget() { known_ = false; }

    // How far past a node's measured bounds its drawing may reach on the device.
    static constexpr double margin = 4;
    // A node's box on the device: its bounds under the device transform,
    // grown by the margin and the reach of its filters and outlines.
    static DeviceRect boxOf(const runtime::Rect& local, const runtime::Matrix& device, double reach);
    static DeviceRect united(const DeviceRect& a, const DeviceRect& b);

    // A node shown in the last frame compared, with its box on the device
    // and its shown children in drawing order.
    struct Shown {
        const runtime::Node* node = nullptr;
        // The subtree's fingerprint under its colours; none when unknown.
        std::optional<std::uint64_t> content;
        runtime::Matrix device;
        runtime::ColorTransform colour;
        double alpha = 1;
        std::vector<runtime::Filter> filters;
        DeviceRect box;
        std::vector<Shown> children;
    };
    // The stage's shown children, as last compared.
    const std::vector<Shown>& shown() const { return last_; }

private:
    std::optional<Shown> placed(const runtime::Node& node, const runtime::Matrix& parent,
                                const runtime::ColorTransform& colour) const;
    std::vector<Shown> shownChildren(const runtime::Container& container, const runtime::Matrix& device,
                                     const runtime::ColorTransform& colour) const;
    void build(Shown& drawn) const;
    // A group's box from its children's, so no subtree is measured twice.
    static DeviceRect groupBox(const Shown& group);
    void diff(Shown& old, Shown& now);
    void diffChildren(std::vector<Shown>& old, Shown& now);
    static bool samePlacement(const Shown& a, const Shown& b);
    void damage(const DeviceRect& box);
    std::vector<DeviceRect> merged(const DeviceRect& frame) const;

    const Scene* scene_ = nullptr;
    std::vector<Shown> last_;
    bool known_ = false;
    std::vector<DeviceRect> damage_;
};

} // namespace render
