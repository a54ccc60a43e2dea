#pragma once

#include "render/DamageTracker.h"
#include "render/Image.h"
#include "render/LayerCache.h"
#include "render/SubtreeHash.h"
#include "render/TextPainter.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"

#include <cairo.h>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace runtime {
class Container;
class TextField;
} // namespace runtime

namespace render {

// Draws a display list into one ARGB32 image at the stage's size. A node
// with filters, a mask or partial alpha over overlapping content is drawn
// into a layer of its own first, so it composes as one picture; filtered
// nodes and text keep their layers while they look the same, and so does a
// group that rests or slides unchanged (sliding, it shows on whole pixels).
class Renderer {
public:
    Renderer(int width, int height);

    // Draws the stage only when something on it changed since the last
    // frame, and only the rectangles where it changed, over what the last
    // frame left; returns whether it drew. The image follows the stage's size.
    bool drawIfChanged(runtime::Stage& stage);
    // Draws all of it, with the stage's focused field showing a caret.
    void draw(const runtime::Stage& stage);

    const Image& image() const { return image_; }
    // The rectangles of the image the last drawn frame painted.
    const std::vector<DeviceRect>& drawnRects() const { return drawnRects_; }
    // The colour under everything, where no node draws.
    void setBackground(std::uint32_t rgb) { background_ = rgb; }
    // Layers (filtered nodes, text) kept for reuse from the last frame.
    std::size_t cachedLayers() const { return layers_.size(); }
    // Frames actually drawn, and nodes drawn in them, for tests and benchmarks.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    std::uint64_t nodesDrawn() const { return nodesDrawn_; }

private:
    DeviceRect frame() const { return {0, 0, image_.width(), image_.height()}; }
    std::vector<DeviceRect> changedRects(const runtime::Stage& stage);
    // The boxes of snapped groups that changed in place since: each is drawn
    // again whole, where it stands, and is no longer snapped.
    std::vector<DeviceRect> changedSnaps();
    bool stillSnapped(const runtime::Node& node, const cairo_matrix_t& ctm) const;
    void paint(const runtime::Stage& stage, std::vector<DeviceRect> rects);
    // Whether a node on the frame itself misses every rectangle being drawn.
    // What the frame last compared holds of a node, for finding what lies
    // outside the changed rectangles; null inside layers and masks.
    using Shown = DamageTracker::Shown;
    bool outsideChange(cairo_t* cr, const Shown* shown) const;
    void drawChildren(cairo_t* cr, const runtime::Container& container, const runtime::ColorTransform& ct,
                      const std::vector<Shown>* shown);
    void drawNode(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& inherited,
                  bool asMask, const Shown* shown);
    void drawSelf(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& ct, double alpha,
                  const Shown* shown);
    void drawLayered(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& inherited,
                     const runtime::ColorTransform& ct, const Shown* shown);
    void drawText(cairo_t* cr, const runtime::TextField& field, const runtime::ColorTransform& ct,
                  double alpha);
    // The node drawn at full alpha into a pattern aligned with the device.
    cairo_pattern_t* groupOf(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& ct,
                             const Shown* shown);
    // A layer kept between frames while the node looks the same: drawn under
    // ct, then seen through outer.
    cairo_pattern_t* keptLayerOf(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& ct,
                                 const runtime::ColorTransform& outer);
    // Where a kept layer is drawn: a sliding group on whole pixels, text on
    // quarter pixels, anything else where it stands. The layer is then
    // composited on whole pixels of the device.
    cairo_matrix_t placementOf(const runtime::Node& node, const cairo_matrix_t& ctm) const;
    std::shared_ptr<Image> drawLayer(const runtime::Node& node, const runtime::ColorTransform& ct,
                                     cairo_matrix_t ctm, int x, int y, int width, int height);
    cairo_pattern_t* maskOf(cairo_t* cr, const runtime::Node& node);
    void collectMasks(const runtime::Node& node);
    bool needsLayer(const runtime::Node& node) const;
    static bool keepsLayer(const runtime::Node& node);
    // A group whose subtree looks as it did when last drawn; remembers how it
    // looks now for the next frame.
    bool unchanged(cairo_t* cr, const runtime::Node& node);

    Image image_;
    TextPainter text_;
    std::uint32_t background_ = 0xFFFFFF;
    const runtime::Node* focus_ = nullptr;
    std::unordered_set<const runtime::Node*> masks_;
    LayerCache layers_;
    // How a drawing or group looked (its fingerprint with its turn and
    // scale on the device) and where it stood, this frame and the one before.
    struct Seen {
        std::uint64_t look = 0;
        double x = 0, y = 0;
        double earlierX = 0, earlierY = 0;
    };
    // Each group's look in this frame and in the last one.
    std::unordered_map<const runtime::Node*, Seen> seen_;
    std::unordered_map<const runtime::Node*, Seen> lastSeen_;
    // Groups drawn from a kept layer in this frame.
    std::unordered_set<const runtime::Node*> stable_;
    // Groups shown on whole pixels since they last slid, as a cached bitmap
    // is: each stays so while it rests and looks the same, so that a frame
    // drawing part of it draws it where the rest of it shows.
    struct Snapped {
        std::weak_ptr<const runtime::Node> node;
        std::uint64_t stamp = 0;
        // Its shift on the device as it was snapped, and its box there.
        double x = 0;
        double y = 0;
        DeviceRect box;
    };
    std::unordered_map<const runtime::Node*, Snapped> snapped_;
    // The groups drawn on whole pixels in this frame.
    std::unordered_set<const runtime::Node*> onWholePixels_;
    int keptDepth_ = 0;
    // Fingerprints and filter reaches of subtrees, kept while they hold.
    SubtreeHash hashes_;
    DamageTracker damage_;
    std::vector<DeviceRect> drawnRects_;
    // Whether this frame draws only some rectangles of the image.
    bool partial_ = false;
    // The frame's own context, where boxes are device pixels of the image.
    cairo_t* frameCr_ = nullptr;
    // The rectangle of the surface being drawn into (the image, a group or
    // a layer), which a layer's box is cut to.
    DeviceRect limit_;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t nodesDrawn_ = 0;
};

} // namespace render
