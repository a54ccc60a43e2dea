#include "runtime/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

double bounceOut(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double expoIn(double t) {
    return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
}

double expoOut(double t) {
    return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
}

} // namespace

double applyEase(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::QuadIn:
        return t * t;
    case Ease::QuadOut:
        return t * (2 - t);
    case Ease::QuadInOut:
        return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::ExpoIn:
        return expoIn(t);
    case Ease::ExpoOut:
        return expoOut(t);
    case Ease::BounceIn:
        return 1 - bounceOut(1 - t);
    case Ease::BounceOut:
        return bounceOut(t);
    }
    return t;
}

} // namespace runtime
