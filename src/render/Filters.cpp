/*
 * Changes the pixels of an image in place for a filter, and tells how far beyond the drawing a
 * filter can spread. apply picks the routine for the kind held in the variant. Bevel, glow and
 * blur first copy channels into Plane objects and blur those, because forEachPixel overwrites the
 * image as it goes and neighbours could no longer be read from it. Colours are unpremultiplied for
 * mixing where needed and premultiplied again when written. No routine enlarges the image, so
 * whatever spreads past its edge is lost and the caller has to leave room, which reach measures.
 */
#include "render/Filters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace render {

namespace {

// One channel of an image as floats, with a Gaussian-like blur.
class Plane {
public:
    Plane(int width, int height)
        : width_(width)
        , height_(height)
        , values_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

    float& at(int x, int y) { return values_[static_cast<std::size_t>(y) * width_ + x]; }
    // Outside the image counts as empty.
    float get(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return 0.0f;
        }
        return values_[static_cast<std::size_t>(y) * width_ + x];
    }

    // Repeated box blurs approach a Gaussian; quality is the number of passes.
    void blur(double blurX, double blurY, int quality) {
        // Half the blur becomes the radius: 4 gives 2, a window of 5 samples, while 0.5 rounds to
        // 0 and skips that direction.
        const int rx = std::max(0, static_cast<int>(std::lround(blurX / 2)));
        const int ry = std::max(0, static_cast<int>(std::lround(blurY / 2)));
        for (int pass = 0; pass < std::clamp(quality, 1, 3); ++pass) {
            if (rx > 0) {
                // Rows: neighbouring samples are 1 apart and the next line starts one width
                // further; the column pass swaps the two.
                boxPass(rx, width_, height_, 1, width_);
            }
            if (ry > 0) {
                boxPass(ry, height_, width_, width_, 1);
            }
        }
    }

private:
    // A sliding-window mean along `lines` lines of `length` samples `step`
    // apart, each line starting `lineStep` after the previous one.
    void boxPass(int radius, int length, int lines, int step, int lineStep) {
        // Each line is copied first, as the means are written over the samples that later windows
        // still have to subtract.
        std::vector<float> line(static_cast<std::size_t>(length));
        const float scale = 1.0f / static_cast<float>(2 * radius + 1);
        for (int l = 0; l < lines; ++l) {
            float* base = values_.data() + static_cast<std::size_t>(l) * lineStep;
            for (int i = 0; i < length; ++i) {
                line[i] = base[static_cast<std::size_t>(i) * step];
            }
            float sum = 0.0f;
            // Window for sample 0, whose left half lies outside; the loop then adds the sample
            // entering and drops the one leaving.
            for (int i = 0; i <= std::min(radius, length - 1); ++i) {
                sum += line[i];
            }
            for (int i = 0; i < length; ++i) {
                base[static_cast<std::size_t>(i) * step] = sum * scale;
                if (i + radius + 1 < length) {
                    sum += line[i + radius + 1];
                }
                if (i - radius >= 0) {
                    sum -= line[i - radius];
                }
            }
        }
    }

    int width_;
    int height_;
    std::vector<float> values_;
};

std::uint32_t readPixel(const std::uint8_t* pixel) {
    std::uint32_t argb = 0;
    // Copying avoids an unaligned or aliased access and reads the pixel as one native-endian word,
    // so the shifts work on either byte order.
    std::memcpy(&argb, pixel, sizeof argb);
    return argb;
}

// Byte `shift` of every pixel (24 alpha, 16 red, 8 green, 0 blue), as 0..1.
Plane channelOf(const Image& image, int shift) {
    Plane plane(image.width(), image.height());
    image.flush();
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = image.data() + y * image.stride();
        for (int x = 0; x < image.width(); ++x) {
            plane.at(x, y) = static_cast<float>((readPixel(row + x * 4) >> shift) & 0xFF) / 255.0f;
        }
    }
    return plane;
}

std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

// A straight (not premultiplied) colour, channels 0..255.
struct Straight {
    float r, g, b, a;
};

Straight readStraight(const std::uint8_t* pixel) {
    const std::uint32_t argb = readPixel(pixel);
    const float a = static_cast<float>(argb >> 24);
    // Guards the division below. Otherwise the premultiplied channel is scaled back: red 64 at
    // alpha 128 becomes 127.5.
    if (a == 0.0f) {
        return {0, 0, 0, 0};
    }
    const float k = 255.0f / a;
    return {static_cast<float>((argb >> 16) & 0xFF) * k, static_cast<float>((argb >> 8) & 0xFF) * k,
            static_cast<float>(argb & 0xFF) * k, a};
}

Straight straightOf(std::uint32_t rgb, double alpha) {
    // The top byte of rgb is ignored; opacity comes from alpha alone.
    return {static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
            static_cast<float>(rgb & 0xFF), static_cast<float>(std::clamp(alpha, 0.0, 1.0) * 255.0)};
}

void writeStraight(std::uint8_t* pixel, Straight c) {
    const std::uint8_t a = toByte(c.a);
    // Uses the alpha after rounding, the same value readStraight will divide by later.
    const float k = static_cast<float>(a) / 255.0f;
    const std::uint32_t argb = (static_cast<std::uint32_t>(a) << 24) |
                               (static_cast<std::uint32_t>(toByte(c.r * k)) << 16) |
                               (static_cast<std::uint32_t>(toByte(c.g * k)) << 8) | toByte(c.b * k);
    std::memcpy(pixel, &argb, sizeof argb);
}

// `over` laid on top of `under` with coverage `alpha` (over's own alpha unused).
Straight blendOver(Straight under, Straight over, float alpha) {
    const float oa = alpha * 255.0f;
    const float ua = under.a * (1.0f - alpha);
    const float outA = oa + ua;
    if (outA <= 0.0f) {
        return {0, 0, 0, 0};
    }
    // Each colour weighs by its share of the result's alpha, so a nearly transparent layer barely
    // tints it; the test above keeps outA from being zero.
    const auto mix = [&](float o, float u) { return (o * oa + u * ua) / outA; };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), outA};
}

template <typename PixelFn>
void forEachPixel(Image& image, PixelFn fn) {
    image.flush();
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* row = image.data() + y * image.stride();
        for (int x = 0; x < image.width(); ++x) {
            fn(x, y, row + x * 4);
        }
    }
    image.markDirty();
}

} // namespace

void Filters::apply(Image& image, const runtime::Filter& filter) {
    std::visit(
        [&image](const auto& f) {
            using F = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<F, runtime::BevelFilter>) {
                applyBevel(image, f);
            } else if constexpr (std::is_same_v<F, runtime::GlowFilter>) {
                applyGlow(image, f);
            } else if constexpr (std::is_same_v<F, runtime::BlurFilter>) {
                applyBlur(image, f);
            } else {
                // Takes whatever kind remains, so a new kind of filter needs a branch of its own
                // here and in reach.
                applyColourMatrix(image, f);
            }
        },
        filter);
}

double Filters::reach(const runtime::Filter& filter) {
    return std::visit(
        [](const auto& f) -> double {
            using F = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<F, runtime::BevelFilter>) {
                return f.inner ? 0.0 : f.distance + std::max(f.blurX, f.blurY);
            } else if constexpr (std::is_same_v<F, runtime::GlowFilter>) {
                // The factor matches three passes of radius blur / 2: a blur of 10 spreads 5
                // pixels a pass, 15 in all.
                return f.inner ? 0.0 : std::max(f.blurX, f.blurY) * 1.5;
            } else if constexpr (std::is_same_v<F, runtime::BlurFilter>) {
                return std::max(f.blurX, f.blurY) * 1.5;
            } else {
                return 0.0;
            }
        },
        filter);
}

void Filters::applyColourMatrix(Image& image, const runtime::ColorMatrixFilter& filter) {
    std::array<float, 20> m{};
    std::transform(filter.matrix.begin(), filter.matrix.end(), m.begin(),
                   [](double v) { return static_cast<float>(v); });
    forEachPixel(image, [&m](int, int, std::uint8_t* pixel) {
        const Straight c = readStraight(pixel);
        const auto row = [&](int i) {
            // Four weights and a constant per output channel, on the 0 to 255 scale. A clear pixel
            // enters as zeros, so the constants alone can make it visible; results out of range
            // are clamped on writing.
            return m[i] * c.r + m[i + 1] * c.g + m[i + 2] * c.b + m[i + 3] * c.a + m[i + 4];
        };
        writeStraight(pixel, {row(0), row(5), row(10), row(15)});
    });
}

void Filters::applyBevel(Image& image, const runtime::BevelFilter& bevel) {
    Plane blurred = channelOf(image, 24);
    blurred.blur(bevel.blurX, bevel.blurY, bevel.quality);
    const double angle = bevel.angle * std::numbers::pi / 180.0;
    // Whole-pixel offset along the angle: 45 degrees at distance 4 gives 2.83 both ways, rounded
    // to 3.
    const int dx = static_cast<int>(std::lround(std::cos(angle) * bevel.distance));
    const int dy = static_cast<int>(std::lround(std::sin(angle) * bevel.distance));
    const auto strength = static_cast<float>(bevel.strength);
    const Straight highlight = straightOf(bevel.highlightColor, bevel.highlightAlpha);
    const Straight shadow = straightOf(bevel.shadowColor, bevel.shadowAlpha);
    forEachPixel(image, [&](int x, int y, std::uint8_t* pixel) {
        const std::uint32_t argb = readPixel(pixel);
        const float alpha = static_cast<float>(argb >> 24);
        if (alpha == 0.0f) {
            return;
        }
        // Light falls from the side the angle points away from: edges facing it
        // brighten, edges facing away darken, a flat interior stays as drawn.
        const float slope = strength * (blurred.get(x + dx, y + dy) - blurred.get(x - dx, y - dy));
        // A slope of 0.5 under an opaque highlight gives light 0.5 and dark 0; having one sign,
        // the slope never sets both.
        const float light = std::clamp(slope, 0.0f, 1.0f) * highlight.a / 255.0f;
        const float dark = std::clamp(-slope, 0.0f, 1.0f) * shadow.a / 255.0f;
        // With knockout a flat pixel must still go on, so that it is cleared.
        if (light == 0.0f && dark == 0.0f && !bevel.knockout) {
            return;
        }
        // Shading lies on the drawing only (source-atop), in premultiplied
        // form, so the drawing keeps its own alpha and edges stay smooth.
        const float coverage = alpha / 255.0f;
        const float keep = bevel.knockout ? 0.0f : 1.0f;
        const auto shade = [&](int shift, float lit, float shaded) {
            const float drawn = static_cast<float>((argb >> shift) & 0xFF) * keep;
            // lit is straight and gets scaled by coverage, while drawn is already premultiplied.
            const float afterLight = lit * light * coverage + drawn * (1.0f - light);
            return static_cast<std::uint32_t>(toByte(shaded * dark * coverage + afterLight * (1.0f - dark)));
        };
        // Only the shading stays visible under knockout: alpha 255 with light 0.4 leaves 102.
        const float shownAlpha = bevel.knockout ? alpha * (light + dark - light * dark) : alpha;
        const std::uint32_t out = (static_cast<std::uint32_t>(toByte(shownAlpha)) << 24) |
                                  (shade(16, highlight.r, shadow.r) << 16) |
                                  (shade(8, highlight.g, shadow.g) << 8) | shade(0, highlight.b, shadow.b);
        std::memcpy(pixel, &out, sizeof out);
    });
}

void Filters::applyGlow(Image& image, const runtime::GlowFilter& glow) {
    const Plane source = channelOf(image, 24);
    Plane halo = channelOf(image, 24);
    halo.blur(glow.blurX, glow.blurY, glow.quality);
    const auto strength = static_cast<float>(glow.strength);
    const Straight colour = straightOf(glow.color, glow.alpha);
    forEachPixel(image, [&](int x, int y, std::uint8_t* pixel) {
        const float inside = source.get(x, y);
        const Straight drawn = glow.knockout ? Straight{0, 0, 0, 0} : readStraight(pixel);
        if (glow.inner) {
            // halo falls below 1 near the outline, so the glow is strongest there: halo 0.7 at
            // strength 2 gives 0.6.
            const float edge = std::clamp(strength * (1.0f - halo.get(x, y)), 0.0f, 1.0f) * colour.a / 255.0f;
            Straight c = blendOver(drawn, colour, edge * inside);
            // Blending raises alpha on soft edges: a half-covered pixel with a full edge would
            // reach about 191, and the cap brings it back to 127.5.
            c.a = std::min(c.a, inside * 255.0f);
            writeStraight(pixel, c);
            return;
        }
        // The halo shows only where the drawing does not already cover it.
        Straight under = colour;
        // Strength is clamped before the glow's own alpha applies, so a high strength widens the
        // solid part but never exceeds that alpha.
        under.a = std::clamp(strength * halo.get(x, y), 0.0f, 1.0f) * colour.a;
        writeStraight(pixel, blendOver(under, drawn, drawn.a / 255.0f));
    });
}

void Filters::applyBlur(Image& image, const runtime::BlurFilter& blur) {
    // Premultiplied channels blur without dark fringes.
    std::array<Plane, 4> planes{channelOf(image, 24), channelOf(image, 16), channelOf(image, 8),
                                channelOf(image, 0)};
    for (auto& plane : planes) {
        plane.blur(blur.blurX, blur.blurY, blur.quality);
    }
    forEachPixel(image, [&planes](int x, int y, std::uint8_t* pixel) {
        std::uint32_t argb = 0;
        for (int i = 0; i < 4; ++i) {
            // Shifts of 24, 16, 8 and 0 match the order of the planes.
            argb |= static_cast<std::uint32_t>(toByte(planes[i].get(x, y) * 255.0f)) << (24 - 8 * i);
        }
        std::memcpy(pixel, &argb, sizeof argb);
    });
}

} // namespace render
