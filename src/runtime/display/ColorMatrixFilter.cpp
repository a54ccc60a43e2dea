/*
 * Builds a colour matrix that mixes each channel with its luminance grey and then scales the
 * result by the brightness.
 */
#include "runtime/display/Filter.h"

namespace runtime {

ColorMatrixFilter ColorMatrixFilter::saturationBrightness(double saturation, double brightness) {
    // Luminance weights of the usual sRGB primaries.
    constexpr double lr = 0.212671, lg = 0.715160, lb = 0.072169;
    const double s = saturation, rest = 1.0 - s, k = brightness;
    ColorMatrixFilter filter;
    filter.saturation = saturation;
    filter.brightness = brightness;
    // The weights add up to 1, so each row adds up to k and a grey pixel changes only in
    // brightness. At saturation 0 and brightness 1 the three colour rows are all (lr, lg, lb),
    // which gives equal channels.
    filter.matrix = {k * (rest * lr + s),
                     k * rest * lg,
                     k * rest * lb,
                     0,
                     0,
                     k * rest * lr,
                     k * (rest * lg + s),
                     k * rest * lb,
                     0,
                     0,
                     k * rest * lr,
                     k * rest * lg,
                     k * (rest * lb + s),
                     0,
                     0,
                     0,
                     0,
                     0,
                     1,
                     0};
    return filter;
}

} // namespace runtime
