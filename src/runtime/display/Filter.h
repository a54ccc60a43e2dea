#pragma once

#include <array>
#include <cstdint>
#include <variant>

namespace runtime {

struct BevelFilter {
    double distance = 4;
    double angle = 45; // degrees
    std::uint32_t highlightColor = 0xFFFFFF;
    double highlightAlpha = 1;
    std::uint32_t shadowColor = 0x000000;
    double shadowAlpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = true;
    bool knockout = false;

    bool operator==(const BevelFilter&) const = default;
};

struct GlowFilter {
    std::uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;

    bool operator==(const GlowFilter&) const = default;
};

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;

    bool operator==(const BlurFilter&) const = default;
};

// A 4x5 matrix over (r, g, b, a, 1), row by row, offsets in 0..255. The
// saturation and brightness it was made from are kept so a tween can move them.
struct ColorMatrixFilter {
    std::array<double, 20> matrix = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    double saturation = 1;
    double brightness = 1;

    // Saturation 0 is grey, 1 unchanged; brightness scales the colour (1 unchanged).
    static ColorMatrixFilter saturationBrightness(double saturation, double brightness);

    bool operator==(const ColorMatrixFilter&) const = default;
};

using Filter = std::variant<BevelFilter, GlowFilter, BlurFilter, ColorMatrixFilter>;

} // namespace runtime
