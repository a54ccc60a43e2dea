#pragma once

#include <cstdint>

namespace runtime {

// Per channel: out = in * multiplier + offset (offsets in 0..255).
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    // Blends toward a colour by amount (0 none, 1 solid); alpha is kept.
    static ColorTransform tint(std::uint32_t rgb, double amount);
    // The whole node in one colour, its alpha kept.
    static ColorTransform solid(std::uint32_t rgb) { return tint(rgb, 1.0); }
    static ColorTransform halfTint(std::uint32_t rgb) { return tint(rgb, 0.5); }
    // 1 is unchanged; 0 is black, 2 is white, by scaling toward either end.
    static ColorTransform brightness(double level);
    // 1 is unchanged; above lifts every channel by the same offset, toward white at 2.
    static ColorTransform exposure(double level);

    // This applied after inner (a parent's transform after its child's).
    ColorTransform concat(const ColorTransform& inner) const;
    // Straight interpolation of every field, for tweens.
    static ColorTransform lerp(const ColorTransform& from, const ColorTransform& to, double t);
    bool isIdentity() const { return *this == ColorTransform{}; }

    bool operator==(const ColorTransform&) const = default;
};

} // namespace runtime
