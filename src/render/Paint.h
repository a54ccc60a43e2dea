/*
 * Turns a packed RGB colour and an alpha into a clamped Cairo source colour.
 */
#pragma once

#include "runtime/display/ColorTransform.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>

namespace render {

// A colour after the node's colour transform, channels 0..1, ready for Cairo.
struct Paint {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    static Paint of(std::uint32_t rgb, double alpha, const runtime::ColorTransform& ct) {
        const auto channel = [](std::uint32_t rgb, int shift, double multiplier, double offset) {
            // Offsets are on the 0..255 scale, so they are added before dividing.
            const double value = static_cast<double>((rgb >> shift) & 0xFF) * multiplier + offset;
            return std::clamp(value, 0.0, 255.0) / 255.0;
        };
        // Alpha is already 0..1, so its offset is scaled down instead: 0.5 with multiplier 1 and
        // offset 51 gives 0.7.
        const double a = std::clamp(alpha * ct.alphaMultiplier + ct.alphaOffset / 255.0, 0.0, 1.0);
        return {channel(rgb, 16, ct.redMultiplier, ct.redOffset),
                channel(rgb, 8, ct.greenMultiplier, ct.greenOffset),
                channel(rgb, 0, ct.blueMultiplier, ct.blueOffset), a};
    }

    // The extra alpha scales this call only; the stored colour is unchanged.
    void setSource(cairo_t* cr, double alpha = 1) const { cairo_set_source_rgba(cr, r, g, b, a * alpha); }
};

} // namespace render
