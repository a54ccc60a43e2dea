/*
 * Makes colour transforms from a tint, brightness or exposure level, and combines or interpolates
 * them. The makers clamp their level and start from the identity, so fields they leave alone
 * change nothing.
 */
#include "runtime/display/ColorTransform.h"

#include <algorithm>

namespace runtime {

namespace {

double channel(std::uint32_t rgb, int shift) {
    return static_cast<double>((rgb >> shift) & 0xFF);
}

// Exact at both ends, so a finished tween lands on its end value to the bit.
double mix(double from, double to, double t) {
    return (1 - t) * from + t * to;
}

} // namespace

ColorTransform ColorTransform::tint(std::uint32_t rgb, double amount) {
    amount = std::clamp(amount, 0.0, 1.0);
    ColorTransform ct;
    // Each channel keeps 1 - amount of itself and takes amount of the colour: tint(0xFF8000, 0.5)
    // has multipliers 0.5 and offsets 127.5, 64 and 0.
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1.0 - amount;
    ct.redOffset = channel(rgb, 16) * amount;
    ct.greenOffset = channel(rgb, 8) * amount;
    ct.blueOffset = channel(rgb, 0) * amount;
    return ct;
}

ColorTransform ColorTransform::brightness(double level) {
    level = std::clamp(level, 0.0, 2.0);
    ColorTransform ct;
    if (level <= 1.0) {
        ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = level;
        return ct;
    }
    // Above 1 the range is squeezed toward white: level 1.5 has multiplier 0.5 and offset 127.5,
    // so 0 becomes 127.5 and 255 stays 255.
    const double toWhite = level - 1.0;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1.0 - toWhite;
    ct.redOffset = ct.greenOffset = ct.blueOffset = 255.0 * toWhite;
    return ct;
}

ColorTransform ColorTransform::exposure(double level) {
    level = std::clamp(level, 0.0, 2.0);
    ColorTransform ct;
    // The multipliers stay 1, so contrast is kept until values leave the range; below 1 the offset
    // is negative, -127.5 at level 0.5.
    ct.redOffset = ct.greenOffset = ct.blueOffset = 255.0 * (level - 1.0);
    return ct;
}

ColorTransform ColorTransform::concat(const ColorTransform& in) const {
    ColorTransform out;
    out.redMultiplier = redMultiplier * in.redMultiplier;
    out.greenMultiplier = greenMultiplier * in.greenMultiplier;
    out.blueMultiplier = blueMultiplier * in.blueMultiplier;
    out.alphaMultiplier = alphaMultiplier * in.alphaMultiplier;
    // From m * (inner.m * x + inner.o) + o: the inner offset is scaled too. With m 0.5, o 10 and
    // an inner offset of 20, the result is 0.5 * 20 + 10 = 20. Swapping the two transforms
    // generally gives another result.
    out.redOffset = redMultiplier * in.redOffset + redOffset;
    out.greenOffset = greenMultiplier * in.greenOffset + greenOffset;
    out.blueOffset = blueMultiplier * in.blueOffset + blueOffset;
    out.alphaOffset = alphaMultiplier * in.alphaOffset + alphaOffset;
    return out;
}

ColorTransform ColorTransform::lerp(const ColorTransform& a, const ColorTransform& b, double t) {
    // The values are positional and must follow the declaration order of the fields. t is not
    // clamped, so values outside 0..1 extrapolate.
    return ColorTransform{
        mix(a.redMultiplier, b.redMultiplier, t),   mix(a.greenMultiplier, b.greenMultiplier, t),
        mix(a.blueMultiplier, b.blueMultiplier, t), mix(a.alphaMultiplier, b.alphaMultiplier, t),
        mix(a.redOffset, b.redOffset, t),           mix(a.greenOffset, b.greenOffset, t),
        mix(a.blueOffset, b.blueOffset, t),         mix(a.alphaOffset, b.alphaOffset, t)};
}

} // namespace runtime
