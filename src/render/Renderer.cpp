#include "render/Renderer.h"

#include "render/BitmapPainter.h"
#include "render/Filters.h"
#include "render/LayerColour.h"
#include "render/Paint.h"
#include "render/ShapePainter.h"
#include "render/SubtreeHash.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace render {

namespace {

// Strokes, outlines and anti-aliasing reach a little past measured bounds.
constexpr double layerMargin = DamageTracker::margin;

cairo_matrix_t toCairo(const runtime::Matrix& m) {
    cairo_matrix_t out;
    cairo_matrix_init(&out, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return out;
}

// Cairo stops drawing altogether after a transform it cannot invert.
bool invertible(const runtime::Matrix& m) {
    const double determinant = m.a * m.d - m.b * m.c;
    return determinant != 0 && std::isfinite(determinant) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// The node's bounds in device pixels, grown and kept inside the target.
struct DeviceBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Cut by the target's edge or clip, so only part of the node is in it.
    bool clipped = false;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The box within limit, the rectangle of the target being drawn into.
DeviceBox deviceBoxOf(cairo_t* cr, const runtime::Rect& local, double grow, const DeviceRect& limit) {
    if (local.empty) {
        return {};
    }
    double x1 = local.x;
    double y1 = local.y;
    double x2 = local.right();
    double y2 = local.bottom();
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &x2, &y2);
    double x3 = local.x;
    double y3 = local.bottom();
    double x4 = local.right();
    double y4 = local.y;
    cairo_user_to_device(cr, &x3, &y3);
    cairo_user_to_device(cr, &x4, &y4);
    const double fullLeft = std::floor(std::min({x1, x2, x3, x4}) - grow);
    const double fullTop = std::floor(std::min({y1, y2, y3, y4}) - grow);
    const double fullRight = std::ceil(std::max({x1, x2, x3, x4}) + grow);
    const double fullBottom = std::ceil(std::max({y1, y2, y3, y4}) + grow);
    const double left = std::max<double>(fullLeft, limit.x);
    const double top = std::max<double>(fullTop, limit.y);
    const double right = std::min<double>(fullRight, limit.x + limit.width);
    const double bottom = std::min<double>(fullBottom, limit.y + limit.height);
    if (right <= left || bottom <= top) {
        return {};
    }
    const bool clipped = left != fullLeft || top != fullTop || right != fullRight || bottom != fullBottom;
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top), clipped};
}

bool overlaps(const DeviceRect& box, const DeviceRect& rect) {
    return box.x < rect.x + rect.width && rect.x < box.x + box.width && box.y < rect.y + rect.height &&
           rect.y < box.y + box.height;
}

double quarterPixel(double offset) {
    return std::round(offset * 4) / 4;
}

void clipToDevice(cairo_t* cr, const DeviceBox& box) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_restore(cr);
    cairo_clip(cr);
}

} // namespace

Renderer::Renderer(int width, int height)
    : image_(width, height) {}

bool Renderer::drawIfChanged(runtime::Stage& stage) {
    const int width = std::max(1, static_cast<int>(std::lround(stage.stageWidth())));
    const int height = std::max(1, static_cast<int>(std::lround(stage.stageHeight())));
    const bool resized = width != image_.width() || height != image_.height();
    if (!stage.takeRedraw() && !resized) {
        return false;
    }
    if (resized) {
        image_ = Image(width, height);
        damage_.forget();
    }
    // A change that leaves every pixel as it was (a clip stepping to a frame
    // that looks the same, a move undone) draws nothing.
    std::vector<DeviceRect> changed = changedRects(stage);
    if (changed.empty()) {
        focus_ = nullptr;
        hashes_.endFrame();
        return false;
    }
    paint(stage, std::move(changed));
    return true;
}

void Renderer::draw(const runtime::Stage& stage) {
    changedRects(stage);
    paint(stage, {frame()});
}

std::vector<DeviceRect> Renderer::changedRects(const runtime::Stage& stage) {
    masks_.clear();
    collectMasks(stage);
    focus_ = stage.focus().get();
    return damage_.compare({stage, hashes_, focus_, masks_, frame(), changedSnaps()});
}

std::vector<DeviceRect> Renderer::changedSnaps() {
    std::vector<DeviceRect> boxes;
    std::erase_if(snapped_, [&boxes](const auto& entry) {
        const Snapped& snapped = entry.second;
        const auto node = snapped.node.lock();
        // One taken off the stage is in the frame's changes already.
        if (!node || node->stage() == nullptr) {
            return true;
        }
        if (node->changeStamp() == snapped.stamp) {
            return false;
        }
        // So is one that moved; one changed in place may change only in part.
        const runtime::Matrix now = node->globalMatrix();
        if (std::abs(now.tx - snapped.x) < 1e-6 && std::abs(now.ty - snapped.y) < 1e-6) {
            boxes.push_back(snapped.box);
        }
        return true;
    });
    return boxes;
}

bool Renderer::stillSnapped(const runtime::Node& node, const cairo_matrix_t& ctm) const {
    const auto it = snapped_.find(&node);
    return it != snapped_.end() && it->second.stamp == node.changeStamp() && it->second.x == ctm.x0 &&
           it->second.y == ctm.y0;
}

void Renderer::paint(const runtime::Stage& stage, std::vector<DeviceRect> rects) {
    ++framesDrawn_;
    drawnRects_ = std::move(rects);
    cairo_t* cr = cairo_create(image_.surface());
    partial_ = drawnRects_ != std::vector<DeviceRect>{frame()};
    if (partial_) {
        // Everything else on the picture stays as the last frame left it.
        for (const auto& rect : drawnRects_) {
            cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        }
        cairo_clip(cr);
    }
    frameCr_ = cr;
    limit_ = frame();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    Paint::of(background_, 1, {}).setSource(cr);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The stage itself is never moved or faded; only its children draw.
    drawChildren(cr, stage, stage.colorTransform(), &damage_.shown());
    cairo_destroy(cr);
    frameCr_ = nullptr;
    focus_ = nullptr;
    layers_.endFrame();
    lastSeen_ = std::exchange(seen_, {});
    stable_.clear();
    onWholePixels_.clear();
    hashes_.endFrame();
}

bool Renderer::outsideChange(cairo_t* cr, const Shown* shown) const {
    if (cr != frameCr_ || !partial_ || shown == nullptr) {
        return false;
    }
    return std::none_of(drawnRects_.begin(), drawnRects_.end(),
                        [shown](const DeviceRect& rect) { return overlaps(shown->box, rect); });
}

void Renderer::drawChildren(cairo_t* cr, const runtime::Container& container,
                            const runtime::ColorTransform& ct, const std::vector<Shown>* shown) {
    // The shown children are the container's, in order, less those that draw nothing.
    std::size_t next = 0;
    for (const auto& child : container.children()) {
        const Shown* found = nullptr;
        if (shown != nullptr && next < shown->size() && (*shown)[next].node == child.get()) {
            found = &(*shown)[next++];
        }
        drawNode(cr, *child, ct, false, found);
    }
}

void Renderer::collectMasks(const runtime::Node& node) {
    if (node.mask()) {
        masks_.insert(node.mask().get());
    }
    if (const auto* container = node.asContainer()) {
        for (const auto& child : container->children()) {
            collectMasks(*child);
        }
    }
}

bool Renderer::unchanged(cairo_t* cr, const runtime::Node& node) {
    // Filtered nodes keep layers of their own.
    const bool drawing =
        node.asContainer() != nullptr || dynamic_cast<const runtime::Shape*>(&node) != nullptr;
    if (!node.filters().empty() || !drawing) {
        return false;
    }
    const auto hash = hashes_.of(node, node.colorTransform(), focus_);
    if (!hash) {
        return false;
    }
    // A node that turns or scales would need a new layer every frame: it is
    // kept once its look and turn hold. One that rests, or moves back and
    // forth between two places, is composited as it was drawn; one that
    // slides on is placed on whole pixels while it moves, so one layer serves
    // its whole way, as a cached bitmap would.
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    const double linear[6] = {ctm.xx, ctm.yx, ctm.xy, ctm.yy, 0, 0};
    auto look = LayerCache::keyOf(*hash, linear, 0, 0, 0, 0);
    const Seen now{LayerCache::KeyHash{}(look), ctm.x0, ctm.y0, ctm.x0, ctm.y0};
    const auto last = lastSeen_.find(&node);
    const Seen before = last != lastSeen_.end() ? last->second : now;
    seen_.insert_or_assign(&node, Seen{now.look, now.x, now.y, before.x, before.y});
    // Inside a kept group's layer its parts are drawn directly: a layer in a
    // layer would only be let go again. Inside any other layer a node is
    // drawn again with that layer, so it is only ever snapped on the frame.
    if (keptDepth_ > 0) {
        return false;
    }
    const bool onFrame = cr == frameCr_;
    if (onFrame && stillSnapped(node, ctm)) {
        onWholePixels_.insert(&node);
        stable_.insert(&node);
        return true;
    }
    if (last == lastSeen_.end() || before.look != now.look) {
        return false;
    }
    const bool rests = now.x == before.x && now.y == before.y;
    const bool returns = now.x == before.earlierX && now.y == before.earlierY;
    if (!rests && !returns) {
        // Cut by the edge, a group sliding in or out shows a new part of
        // itself each frame, which no kept layer would serve again.
        const bool cut = deviceBoxOf(cr, node.localBounds(), layerMargin, limit_).clipped;
        if (!onFrame || cut) {
            return false;
        }
        onWholePixels_.insert(&node);
    }
    stable_.insert(&node);
    return true;
}

bool Renderer::keepsLayer(const runtime::Node& node) {
    // Filters and text shaping are the costly drawings; both are kept as
    // pictures while they stay the same.
    return !node.filters().empty() || dynamic_cast<const runtime::TextField*>(&node) != nullptr;
}

bool Renderer::needsLayer(const runtime::Node& node) const {
    if (keepsLayer(node) || node.mask()) {
        return true;
    }
    // A single drawing fades by itself; a group must fade as one picture.
    const bool group = node.asContainer() != nullptr || dynamic_cast<const runtime::Shape*>(&node) != nullptr;
    return node.alpha() < 1 && group;
}

void Renderer::drawNode(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& inherited,
                        bool asMask, const Shown* shown) {
    if (!asMask && (!node.visible() || masks_.contains(&node))) {
        return;
    }
    if (node.alpha() <= 0) {
        return;
    }
    const runtime::Matrix matrix = node.localMatrix();
    // A node scaled to nothing shows nothing.
    if (!invertible(matrix)) {
        return;
    }
    // Only what reaches into the changed rectangles needs drawing.
    if (!asMask && outsideChange(cr, shown)) {
        return;
    }
    cairo_save(cr);
    const cairo_matrix_t local = toCairo(matrix);
    cairo_transform(cr, &local);
    const runtime::ColorTransform ct = inherited.concat(node.colorTransform());
    const bool kept = unchanged(cr, node);
    if (kept || needsLayer(node)) {
        drawLayered(cr, node, inherited, ct, shown);
    } else {
        drawSelf(cr, node, ct, node.alpha(), shown);
    }
    cairo_restore(cr);
}

void Renderer::drawSelf(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& ct,
                        double alpha, const Shown* shown) {
    ++nodesDrawn_;
    if (const auto* shape = dynamic_cast<const runtime::Shape*>(&node)) {
        ShapePainter::paint(cr, *shape, ct, alpha);
    } else if (const auto* text = dynamic_cast<const runtime::TextField*>(&node)) {
        drawText(cr, *text, ct, alpha);
    } else if (const auto* bitmap = dynamic_cast<const runtime::Bitmap*>(&node)) {
        BitmapPainter::paint(cr, *bitmap, ct, alpha);
    }
    if (const auto* container = node.asContainer()) {
        drawChildren(cr, *container, ct, shown != nullptr ? &shown->children : nullptr);
    }
}

void Renderer::drawText(cairo_t* cr, const runtime::TextField& field, const runtime::ColorTransform& ct,
                        double alpha) {
    const auto& format = field.format();
    const TextPainter::Box box{field.fieldWidth(), field.fieldHeight()};
    Paint fill = Paint::of(format.color, alpha, ct);
    const std::string shown = field.displayText();
    text_.draw(cr, shown, format, box, fill, Paint::of(format.outlineColor, alpha, ct));
    if (focus_ == &field && field.editable()) {
        text_.drawCaret(cr, shown, format, box, fill);
    }
}

void Renderer::drawLayered(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& inherited,
                           const runtime::ColorTransform& ct, const Shown* shown) {
    cairo_pattern_t* content = nullptr;
    if (!node.filters().empty()) {
        // An outer colour transform colours the filtered picture, as it would
        // colour any other drawing the node is part of; the layer itself then
        // stays the same while the outer transform changes.
        content = keptLayerOf(cr, node, node.colorTransform(), inherited);
    } else if (keepsLayer(node)) {
        content = keptLayerOf(cr, node, ct, {});
    } else if (stable_.contains(&node)) {
        // A group that looks as it did in the last frame is drawn once into a
        // layer and composited from then on; only what changes is drawn again.
        // An outer fade stays on each drawing, as when the group is drawn
        // directly, so overlaps inside it keep showing through.
        const bool fades = inherited.alphaMultiplier != 1 || inherited.alphaOffset != 0;
        content =
            fades ? keptLayerOf(cr, node, ct, {}) : keptLayerOf(cr, node, node.colorTransform(), inherited);
    } else {
        content = groupOf(cr, node, ct, shown);
    }
    if (content == nullptr) {
        return;
    }
    cairo_pattern_t* mask = node.mask() ? maskOf(cr, node) : nullptr;
    if (mask != nullptr) {
        cairo_push_group(cr);
        cairo_set_source(cr, content);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(mask);
        cairo_pattern_destroy(content);
        content = cairo_pop_group(cr);
    }
    cairo_set_source(cr, content);
    cairo_paint_with_alpha(cr, node.alpha());
    cairo_pattern_destroy(content);
}

cairo_pattern_t* Renderer::groupOf(cairo_t* cr, const runtime::Node& node, const runtime::ColorTransform& ct,
                                   const Shown* shown) {
    const DeviceBox box = deviceBoxOf(cr, node.localBounds(), layerMargin, limit_);
    if (box.empty()) {
        return nullptr;
    }
    cairo_save(cr);
    // The clip keeps the group's surface as small as the node.
    clipToDevice(cr, box);
    const DeviceRect outer = std::exchange(limit_, DeviceRect{box.x, box.y, box.width, box.height});
    cairo_push_group(cr);
    drawSelf(cr, node, ct, 1, shown);
    cairo_pattern_t* pattern = cairo_pop_group(cr);
    limit_ = outer;
    cairo_restore(cr);
    return pattern;
}

cairo_matrix_t Renderer::placementOf(const runtime::Node& node, const cairo_matrix_t& ctm) const {
    cairo_matrix_t drawn = ctm;
    if (onWholePixels_.contains(&node)) {
        drawn.x0 = std::round(ctm.x0);
        drawn.y0 = std::round(ctm.y0);
    } else if (dynamic_cast<const runtime::TextField*>(&node) != nullptr) {
        // Text is drawn at the nearest quarter pixel, as glyph caches place
        // it, so text sliding across the screen reuses a few layers instead
        // of shaping and outlining itself again at every fraction it passes.
        drawn.x0 = quarterPixel(ctm.x0);
        drawn.y0 = quarterPixel(ctm.y0);
    }
    return drawn;
}

cairo_pattern_t* Renderer::keptLayerOf(cairo_t* cr, const runtime::Node& node,
                                       const runtime::ColorTransform& ct,
                                       const runtime::ColorTransform& outer) {
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    const cairo_matrix_t drawn = placementOf(node, ctm);
    // The box where the layer is drawn, so that it stays the same size
    // wherever a whole-pixel shift takes it.
    cairo_set_matrix(cr, &drawn);
    const DeviceBox box =
        deviceBoxOf(cr, node.localBounds(), layerMargin + hashes_.reachOf(node, focus_), limit_);
    cairo_set_matrix(cr, &ctm);
    if (box.empty()) {
        return nullptr;
    }
    if (onWholePixels_.contains(&node) && (drawn.x0 != ctm.x0 || drawn.y0 != ctm.y0)) {
        snapped_.insert_or_assign(&node, Snapped{node.weak_from_this(),
                                                 node.changeStamp(),
                                                 ctm.x0,
                                                 ctm.y0,
                                                 {box.x, box.y, box.width, box.height}});
    }
    const double matrix[6] = {drawn.xx, drawn.yx, drawn.xy, drawn.yy, drawn.x0, drawn.y0};
    // A filtered or text layer cut by the edge is drawn afresh each frame (a
    // filter would shade the cut); a resting group's cut layer is keyed by
    // the part of it that shows.
    const bool group = stable_.contains(&node);
    const auto hash = box.clipped && !group ? std::nullopt : hashes_.of(node, ct, focus_);
    auto key = LayerCache::keyOf(hash.value_or(0), matrix, box.x, box.y, box.width, box.height);
    std::shared_ptr<Image> layer = hash ? layers_.find(key) : nullptr;
    if (!layer) {
        keptDepth_ += group ? 1 : 0;
        layer = drawLayer(node, ct, drawn, box.x, box.y, box.width, box.height);
        keptDepth_ -= group ? 1 : 0;
        if (hash) {
            layers_.store(key, layer);
        }
    }
    if (!outer.isIdentity()) {
        key.outer = outer;
        std::shared_ptr<Image> coloured = hash ? layers_.find(key) : nullptr;
        if (!coloured) {
            coloured = LayerColour::of(*layer, outer);
            if (hash) {
                layers_.store(key, coloured);
            }
        }
        layer = std::move(coloured);
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(layer->compositeSurface());
    // The pattern must sit at the box's place on the device, whatever the
    // current user space is.
    cairo_matrix_t shift;
    cairo_matrix_init_translate(&shift, -box.x, -box.y);
    cairo_matrix_multiply(&ctm, &ctm, &shift);
    cairo_pattern_set_matrix(pattern, &ctm);
    return pattern;
}

std::shared_ptr<Image> Renderer::drawLayer(const runtime::Node& node, const runtime::ColorTransform& ct,
                                           cairo_matrix_t ctm, int x, int y, int width, int height) {
    auto layer = std::make_shared<Image>(width, height);
    cairo_t* layerCr = cairo_create(layer->surface());
    ctm.x0 -= x;
    ctm.y0 -= y;
    cairo_set_matrix(layerCr, &ctm);
    const DeviceRect outer = std::exchange(limit_, DeviceRect{0, 0, width, height});
    drawSelf(layerCr, node, ct, 1, nullptr);
    limit_ = outer;
    cairo_destroy(layerCr);
    for (const auto& filter : node.filters()) {
        Filters::apply(*layer, filter);
    }
    return layer;
}

cairo_pattern_t* Renderer::maskOf(cairo_t* cr, const runtime::Node& node) {
    const runtime::Node& mask = *node.mask();
    // A mask on the display list masks where it stands; one off the list is
    // placed as if it were the masked node's sibling.
    const runtime::Matrix placement = mask.parent() != nullptr   ? mask.parent()->globalMatrix()
                                      : node.parent() != nullptr ? node.parent()->globalMatrix()
                                                                 : runtime::Matrix{};
    cairo_matrix_t own;
    cairo_get_matrix(cr, &own);
    cairo_push_group(cr);
    // A mask whose holder is scaled to nothing masks everything away.
    if (!invertible(placement)) {
        return cairo_pop_group(cr);
    }
    const cairo_matrix_t matrix = toCairo(placement);
    cairo_set_matrix(cr, &matrix);
    drawNode(cr, mask, {}, true, nullptr);
    // Popped in the masked node's space, so the pattern lines up there.
    cairo_set_matrix(cr, &own);
    return cairo_pop_group(cr);
}

} // namespace render
