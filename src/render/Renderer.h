#pragma once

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
class TextField;
}

namespace render {

// Draws a display list into one ARGB32 image at the stage's size. A node
// with filters, a mask or partial alpha over overlapping content is drawn
// into a layer of its own first, so it composes as one picture; filtered
// nodes and text keep their layers while they look the same.
class Renderer {
public:
    Renderer(int width, int height);

    // Draws the stage only when something on it changed since the last
    // frame; returns whether it drew. The image follows the stage's size.
    bool drawIfChanged(runtime::Stage& stage);
    // Draws unconditionally, with the stage's focused field showing a caret.
    void draw(const runtime::Stage& stage);

    const Image& image() const { return image_; }
    // The colour under everything, where no node draws.
    void setBackground(std::uint32_t rgb) { background_ = rgb; }
    // Layers (filtered nodes, text) kept for reuse from the last frame.
    std::size_t cachedLayers() const { return layers_.size(); }
    // Frames actually drawn, and nodes drawn in them, for tests and benchmarks.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    std::uint64_t nodesDrawn() const { return nodesDrawn_; }

private:
    void drawNode(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& inherited,
                  bool asMask);
    void drawSelf(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& ct, double alpha);
    void drawLayered(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& inherited,
                     const runtime::ColorTransform& ct);
    void drawText(cairo_t* cr, const runtime::TextField& field, const runtime::ColorTransform& ct,
                  double alpha);
    // The node drawn at full alpha into a pattern aligned with the device.
    cairo_pattern_t* groupOf(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& ct);
    // A layer kept between frames while the node looks the same: drawn under
    // ct, then seen through outer.
    cairo_pattern_t* keptLayerOf(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& ct,
                                 const runtime::ColorTransform& outer);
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
    int keptDepth_ = 0;
    // Fingerprints and filter reaches of subtrees, worked out once a frame.
    SubtreeHash hashes_;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t nodesDrawn_ = 0;
};

} // namespace render
