#pragma once

#include "render/Image.h"
#include "runtime/display/Filter.h"

namespace render {

// Bevel and glow are built from a blurred copy of the drawing's alpha: a lit
// and a shaded edge for the bevel, a soft halo for the glow, cheap enough to
// run on every piece of a board.
class Filters {
public:
    // Applies one filter to the image in place.
    static void apply(Image& image, const runtime::Filter& filter);
    // How far beyond a drawing's bounds a filter can reach, in pixels.
    static double reach(const runtime::Filter& filter);

    static void applyColourMatrix(Image& image, const runtime::ColorMatrixFilter& filter);
    static void applyBevel(Image& image, const runtime::BevelFilter& bevel);
    static void applyGlow(Image& image, const runtime::GlowFilter& glow);
    static void applyBlur(Image& image, const runtime::BlurFilter& blur);
};

} // namespace render
