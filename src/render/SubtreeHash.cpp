/*
 * Folds the looks of a subtree into one 64-bit hash and works out how far its filters and text
 * outlines reach beyond it. contentOf answers from a record kept for the node while its change
 * stamp holds, and otherwise calls workOut, which comes back to contentOf for each child, so an
 * unchanged branch costs one lookup. A parent mixes in where each child stands, while a root's own
 * position stays out of its hash. Records depend on the focused node and are dropped when it
 * changes, and endFrame must be called regularly for unused ones to age out.
 */
#include "render/SubtreeHash.h"

#include "render/Filters.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <typeinfo>

namespace render {

namespace {

// A word at a time, each word multiplied in and its high bits folded back,
// so a change in any bit of any value spreads over the whole hash.
class Hasher {
public:
    void add(std::uint64_t value) {
        // A multiplication carries changes only towards the higher bits, so the shift below brings
        // them back down for the next round.
        hash_ = (hash_ ^ value) * 0x9E3779B97F4A7C15ull;
        hash_ ^= hash_ >> 29;
    }
    // Hashes the bit pattern and not the number, so 0.0 and -0.0 count as different.
    void add(double value) { add(std::bit_cast<std::uint64_t>(value)); }
    void add(bool value) { add(static_cast<std::uint64_t>(value)); }
    void add(int value) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    void add(std::uint32_t value) { add(static_cast<std::uint64_t>(value)); }
    void add(std::string_view text) {
        // The length goes first so that neighbouring strings cannot run together: "ab" then "c"
        // differs from "a" then "bc".
        add(static_cast<std::uint64_t>(text.size()));
        while (text.size() >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data(), 8);
            add(word);
            text.remove_prefix(8);
        }
        if (!text.empty()) {
            // Starts at zero so that the bytes the copy leaves alone are always the same. A text
            // of 11 bytes goes in as a word of 8 and a rest of 3.
            std::uint64_t rest = 0;
            std::memcpy(&rest, text.data(), text.size());
            add(rest);
        }
    }
    // Values go in from left to right and the order counts, so two swapped values give another
    // hash.
    template <class... T>
    void addAll(const T&... values) {
        (add(values), ...);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

void addTransform(Hasher& h, const runtime::ColorTransform& c) {
    h.addAll(c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset,
             c.greenOffset, c.blueOffset, c.alphaOffset);
}

void addFilter(Hasher& h, const runtime::Filter& filter) {
    // The kind goes in first, so two kinds of filter with equal numbers still differ.
    h.add(static_cast<std::uint64_t>(filter.index()));
    std::visit(
        [&h](const auto& f) {
            using F = std::decay_t<decltype(f)>;
            // A field added to a filter must be added here too, or changing it would leave the
            // hash as it was.
            if constexpr (std::is_same_v<F, runtime::BevelFilter>) {
                h.addAll(f.distance, f.angle, f.highlightColor, f.highlightAlpha, f.shadowColor,
                         f.shadowAlpha, f.blurX, f.blurY, f.strength, f.quality, f.inner, f.knockout);
            } else if constexpr (std::is_same_v<F, runtime::GlowFilter>) {
                h.addAll(f.color, f.alpha, f.blurX, f.blurY, f.strength, f.quality, f.inner, f.knockout);
            } else if constexpr (std::is_same_v<F, runtime::BlurFilter>) {
                h.addAll(f.blurX, f.blurY, f.quality);
            } else {
                for (double v : f.matrix) {
                    h.add(v);
                }
            }
        },
        filter);
}

void addFill(Hasher& h, const runtime::Fill& fill) {
    if (const auto* solid = std::get_if<runtime::SolidFill>(&fill)) {
        // The leading 0, against 1 for a gradient, keeps the two kinds of fill apart.
        h.addAll(0, solid->rgb, solid->alpha);
        return;
    }
    const auto& gradient = std::get<runtime::GradientFill>(fill);
    h.addAll(1, static_cast<int>(gradient.type), gradient.box.width, gradient.box.height,
             gradient.box.rotation, gradient.box.tx, gradient.box.ty);
    for (const auto& stop : gradient.stops) {
        h.addAll(stop.rgb, stop.alpha, stop.ratio);
    }
}

void addCommand(Hasher& h, const runtime::ShapeCommand& command) {
    // For commands with no branch below, such as EndFill and ClosePath, this index is all that is
    // hashed.
    h.add(static_cast<std::uint64_t>(command.index()));
    std::visit(
        [&h](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            namespace d = runtime::draw;
            if constexpr (std::is_same_v<C, d::BeginFill>) {
                addFill(h, c.fill);
            } else if constexpr (std::is_same_v<C, d::SetLineStyle>) {
                // Hashing whether a style is present tells removing the line from setting one.
                h.add(c.style.has_value());
                if (c.style) {
                    h.addAll(c.style->thickness, c.style->rgb, c.style->alpha);
                }
            } else if constexpr (std::is_same_v<C, d::MoveTo> || std::is_same_v<C, d::LineTo>) {
                h.addAll(c.x, c.y);
            } else if constexpr (std::is_same_v<C, d::CurveTo>) {
                h.addAll(c.controlX, c.controlY, c.x, c.y);
            } else if constexpr (std::is_same_v<C, d::Rectangle> || std::is_same_v<C, d::Ellipse>) {
                h.addAll(c.x, c.y, c.width, c.height);
            } else if constexpr (std::is_same_v<C, d::RoundRect>) {
                h.addAll(c.x, c.y, c.width, c.height, c.ellipseWidth, c.ellipseHeight);
            } else if constexpr (std::is_same_v<C, d::Circle>) {
                h.addAll(c.x, c.y, c.radius);
            }
        },
        command);
}

void addText(Hasher& h, const runtime::TextField& field, const runtime::Node* focus) {
    // Focus counts only for an editable field, so focusing any other text leaves its hash alone.
    const auto& f = field.format();
    h.addAll(std::string_view(field.displayText()), std::string_view(f.font), f.size, f.color, f.bold,
             f.italic, static_cast<int>(f.align), f.letterSpacing, f.multiline, f.wordWrap, f.outlineColor,
             f.outlineWidth, field.fieldWidth(), field.fieldHeight(), focus == &field && field.editable());
}

// Hashed by the parent and not by the node itself, so a child that moves changes the group's hash
// while its own content hash can stay the same.
void addPlacement(Hasher& h, const runtime::Node& node) {
    const runtime::Matrix m = node.localMatrix();
    h.addAll(m.a, m.b, m.c, m.d, m.tx, m.ty, node.alpha());
    addTransform(h, node.colorTransform());
    for (const auto& filter : node.filters()) {
        addFilter(h, filter);
    }
}

} // namespace

void SubtreeHash::focusOn(const runtime::Node* focus) {
    // A kept hash of any ancestor may include a field's focus, so all the records go and not just
    // those of the two nodes involved.
    if (focus != focus_) {
        kept_.clear();
        focus_ = focus;
    }
}

// A hit does not look at the children, so a node's stamp must change whenever anything beneath it
// does.
SubtreeHash::Content SubtreeHash::contentOf(const runtime::Node& node) {
    const auto it = kept_.find(&node);
    if (it != kept_.end() && it->second.stamp == node.changeStamp()) {
        it->second.lastUsed = frame_;
        return it->second.content;
    }
    // The recursion adds records to the same map and may rehash it, so the iterator found above
    // must not be used after this call.
    const Content content = workOut(node);
    kept_.insert_or_assign(&node, Kept{node.changeStamp(), frame_, content});
    return content;
}

SubtreeHash::Content SubtreeHash::workOut(const runtime::Node& node) {
    Content content;
    // A mask still counts while invisible, because its shape decides what shows of another node.
    if (!node.visible() && !node.isMask()) {
        // Hidden, it draws nothing, whatever it holds.
        content.known = true;
        return content;
    }
    // Returns before the content is marked as known. An unknown child makes every group above it
    // unknown as well, so one bitmap deep inside is enough.
    if (node.mask() || dynamic_cast<const runtime::Bitmap*>(&node) != nullptr) {
        return content;
    }
    Hasher h;
    // The type's own record stands for the type within this process.
    h.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&typeid(node))));
    h.add(node.isMask());
    content.known = true;
    for (const auto& filter : node.filters()) {
        // Filters run one after another, each spreading the result of the one before, so their
        // reaches add up.
        content.reach += Filters::reach(filter);
    }
    if (const auto* shape = dynamic_cast<const runtime::Shape*>(&node)) {
        for (const auto& command : shape->commands()) {
            addCommand(h, command);
        }
    } else if (const auto* text = dynamic_cast<const runtime::TextField*>(&node)) {
        addText(h, *text, focus_);
        content.reach += text->format().outlineWidth + 1;
    }
    if (const auto* container = node.asContainer()) {
        h.add(static_cast<std::uint64_t>(container->numChildren()));
        double childReach = 0;
        for (const auto& child : container->children()) {
            const Content part = contentOf(*child);
            content.known = content.known && part.known;
            // Children are drawn beside each other, so only the furthest counts: reaches of 3 and
            // 7 under an own filter of 5 give 12.
            childReach = std::max(childReach, part.reach);
            addPlacement(h, *child);
            h.add(part.hash);
        }
        content.reach += childReach;
    }
    content.hash = h.value();
    return content;
}

void SubtreeHash::endFrame() {
    ++frame_;
    // Sweeping only now and then spares a walk over the map each frame. If idleFrames were 100, a
    // record last used in frame 130 would survive the sweep at 200 and go at 300. A hit refreshes
    // only the node asked for, so records beneath a resting group can go too; they are worked out
    // again when needed.
    if (frame_ % idleFrames == 0) {
        std::erase_if(kept_,
                      [this](const auto& entry) { return frame_ - entry.second.lastUsed >= idleFrames; });
    }
}

// Gives a reach even where the content has no known hash.
double SubtreeHash::reachOf(const runtime::Node& node, const runtime::Node* focus) {
    focusOn(focus);
    return contentOf(node).reach;
}

// Returns nothing when the subtree holds something that cannot be hashed, so the caller has to
// treat it as changed. The root's matrix and alpha are left out, which lets a group slide and keep
// its hash.
std::optional<std::uint64_t> SubtreeHash::of(const runtime::Node& root, const runtime::ColorTransform& ct,
                                             const runtime::Node* focus) {
    focusOn(focus);
    const Content content = contentOf(root);
    if (!content.known) {
        return std::nullopt;
    }
    Hasher h;
    addTransform(h, ct);
    // A node's filters are hashed by its parent, and the root has none in this walk, so its own
    // are added here.
    for (const auto& filter : root.filters()) {
        addFilter(h, filter);
    }
    h.add(content.hash);
    return h.value();
}

} // namespace render
