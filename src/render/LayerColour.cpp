/*
 * Recolours a layer into a new image of the same size, leaving the source's pixels alone. The
 * transform is first worked out for all 256 values of each channel, so the pass over the pixels
 * needs only table lookups and integer arithmetic. Colours are brought to straight form for the
 * lookup and premultiplied again afterwards.
 */
#include "render/LayerColour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace render {

namespace {

using Table = std::array<std::uint8_t, 256>;

// Every straight channel value through out = in * multiplier + offset.
Table tableOf(double multiplier, double offset) {
    Table table{};
    for (int value = 0; value < 256; ++value) {
        const double out = static_cast<double>(value) * multiplier + offset;
        // Clamping before adding the half keeps the sum at 255.5 or less, which truncates to 255;
        // 60.6 becomes 61.
        table[value] = static_cast<std::uint8_t>(std::clamp(out, 0.0, 255.0) + 0.5);
    }
    return table;
}

// Straight channel from a premultiplied one under alpha a (a > 0).
std::uint32_t straight(std::uint32_t premultiplied, std::uint32_t a) {
    // The cap at 255 also keeps the result a valid table index.
    return std::min<std::uint32_t>(255, (premultiplied * 255 + a / 2) / a);
}

std::uint32_t premultiply(std::uint32_t value, std::uint32_t a) {
    return (value * a + 127) / 255;
}

} // namespace

std::shared_ptr<Image> LayerColour::of(const Image& layer, const runtime::ColorTransform& ct) {
    const Table red = tableOf(ct.redMultiplier, ct.redOffset);
    const Table green = tableOf(ct.greenMultiplier, ct.greenOffset);
    const Table blue = tableOf(ct.blueMultiplier, ct.blueOffset);
    const Table alpha = tableOf(ct.alphaMultiplier, ct.alphaOffset);
    auto out = std::make_shared<Image>(layer.width(), layer.height());
    layer.flush();
    out->flush();
    for (int y = 0; y < layer.height(); ++y) {
        const std::uint8_t* from = layer.data() + static_cast<std::ptrdiff_t>(y) * layer.stride();
        std::uint8_t* to = out->data() + static_cast<std::ptrdiff_t>(y) * out->stride();
        for (int x = 0; x < layer.width(); ++x) {
            std::uint32_t argb = 0;
            std::memcpy(&argb, from + x * 4, sizeof argb);
            const std::uint32_t a = argb >> 24;
            // A fully transparent pixel counts as black, so a colour offset still shows if the
            // alpha offset makes it visible.
            const auto channel = [&](const Table& table, int shift) {
                return a == 0 ? table[0] : table[straight((argb >> shift) & 0xFF, a)];
            };
            // Colours are premultiplied by the new alpha, not the old one, as Cairo expects of the
            // stored pixel.
            const std::uint32_t outA = alpha[a];
            const std::uint32_t pixel = (outA << 24) | (premultiply(channel(red, 16), outA) << 16) |
                                        (premultiply(channel(green, 8), outA) << 8) |
                                        premultiply(channel(blue, 0), outA);
            std::memcpy(to + x * 4, &pixel, sizeof pixel);
        }
    }
    out->markDirty();
    return out;
}

} // namespace render
